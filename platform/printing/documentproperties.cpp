#include "printing/documentproperties.h"

#include "printing/devmode.h"
#include "printing/devmodeprinter.h"
#include "printing/printinglog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace printing {

std::optional<QByteArray> DocumentProperties(QWidget* parent, const QString& printerName,
                                             const std::optional<QByteArray>& current, bool prompt,
                                             const DialogRunner& runDialog)
{
    if (QPrinterInfo::printerInfo(printerName).isNull()) {
        qCWarning(lcPrinting).noquote() << "No printer queue" << printerName << "for its settings";
        return std::nullopt;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    if (current) {
        if (const std::optional<DevMode> stored = ReadDevMode(*current))
            ApplyDevMode(*stored, printer);
        else
            qCWarning(lcPrinting).noquote() << "The stored settings of" << printerName
                                            << "are replaced by the queue's defaults";
    }
    if (prompt) {
        QPrintDialog dialog(&printer, parent);
        // The settings go to this queue's record: the dialog must not turn to another queue.
        if (QComboBox* queues = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
            queues->setEnabled(false);
        else
            qCWarning(lcPrinting, "The print dialog offers no list of queues to hold");
        // Nothing is printed from it: it reads as the queue's properties, closed with OK.
        dialog.setWindowTitle(QStringLiteral("%1 Properties").arg(printerName));
        const QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
        if (QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr)
            ok->setText(QStringLiteral("OK"));
        else
            qCWarning(lcPrinting, "The print dialog offers no button to accept its settings with");
        if (runDialog(dialog) != QDialog::Accepted)
            return std::nullopt;
    }
    return WriteDevMode(DevModeOfPrinter(printer));
}

} // namespace printing
