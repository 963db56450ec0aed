// Which back end a print run goes through.

#include "print/output/printto.h"

#include "foundation/errors/messagepresenter.h"
#include "print/output/printbackendchoice.h"
#include "print/output/printoutputlog.h"
#include "print/output/printjobflags.h"
#include "print/output/printtobitmap.h"
#include "print/output/printtopdfbackend.h"
#include "print/output/printtoprinter.h"
#include "print/output/printtoscript.h"
#include "print/settings/printsettings.h"

#include <utility>

namespace {

// What the user asked to print to, for the message that refuses it.
QString OutputOfBackEnd(PrintBackEndKind kind)
{
    switch (kind) {
    case PrintBackEndKind::PrinterPlugIn:
        return QStringLiteral("a printer plug-in");
    default:
        // The printers and the files have their back ends.
        break;
    }
    return QString();
}

CPrintTo::Factory& InstalledFactory()
{
    static CPrintTo::Factory factory;
    return factory;
}

} // namespace

CPrintTo::Factory CPrintTo::SetFactory(Factory factory)
{
    return std::exchange(InstalledFactory(), std::move(factory));
}

std::unique_ptr<CPrintTo> CPrintTo::Create(CTheDocument* document)
{
    if (const Factory& factory = InstalledFactory())
        return factory(document);
    const PrintBackEndKind kind = ChoosePrintBackEnd(GetPrintSettings());
    switch (kind) {
    case PrintBackEndKind::PrinterOne:
    case PrintBackEndKind::PrinterOneToFile:
        return std::make_unique<CPrintToPrinterOne>(document, kind == PrintBackEndKind::PrinterOneToFile);
    case PrintBackEndKind::PrinterIndividual:
    case PrintBackEndKind::PrinterIndividualToFile:
        return std::make_unique<CPrintToPrinterIndividual>(document, kind == PrintBackEndKind::PrinterIndividualToFile);
    case PrintBackEndKind::BitmapFile:
        return std::make_unique<CPrintToBitmap>(document);
    case PrintBackEndKind::PrintJobFile:
        return std::make_unique<CPrintToScript>(document, PrintJobNoPreview());
    case PrintBackEndKind::PdfFile:
        return CreatePdfBackEnd(document);
    default:
        break;
    }
    // An output without a back end in this version of the program is refused in words the
    // user can act on (another output kind) rather than failing half-way into the run.
    const QString output = OutputOfBackEnd(kind);
    qCWarning(lcPrintOutput, "No back end prints to %s", qUtf8Printable(output));
    ShowMessage(QStringLiteral("This version of the program cannot print to %1.")
                    .arg(output),
                QMessageBox::Warning, QMessageBox::Ok);
    return nullptr;
}
