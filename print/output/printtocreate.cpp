// Which back end a print run goes through.

#include "print/output/printto.h"

#include "foundation/errors/messagepresenter.h"
#include "print/output/printbackendchoice.h"
#include "print/output/printoutputlog.h"
#include "print/output/printtopdfbackend.h"
#include "print/settings/printsettings.h"

namespace {

// What the user asked to print to, for the message that refuses it.
QString OutputOfBackEnd(PrintBackEndKind kind)
{
    switch (kind) {
    case PrintBackEndKind::PrintJobFile:
        return QStringLiteral("a Vellacord Print Job file");
    case PrintBackEndKind::BitmapFile:
        return QStringLiteral("bitmap files");
    case PrintBackEndKind::PrinterPlugIn:
        return QStringLiteral("a printer plug-in");
    case PrintBackEndKind::PdfFile:
        return QStringLiteral("a PDF file");
    case PrintBackEndKind::PrinterOne:
        return QStringLiteral("a printer");
    case PrintBackEndKind::PrinterOneToFile:
        return QStringLiteral("a printer's file");
    case PrintBackEndKind::PrinterIndividual:
        return QStringLiteral("a printer one page at a time");
    case PrintBackEndKind::PrinterIndividualToFile:
        return QStringLiteral("a printer's files one page at a time");
    }
    return QString();
}

} // namespace

std::unique_ptr<CPrintTo> CPrintTo::Create(CTheDocument* document)
{
    const PrintBackEndKind kind = ChoosePrintBackEnd(GetPrintSettings());
    if (kind == PrintBackEndKind::PdfFile)
        return CreatePdfBackEnd(document);
    // An output without a back end yet is refused in words the user can act on (another
    // output kind) rather than failing half-way into the run.
    const QString output = OutputOfBackEnd(kind);
    qCWarning(lcPrintOutput, "No back end prints to %s", qUtf8Printable(output));
    ShowMessage(QStringLiteral("This version of the program cannot print to %1.")
                    .arg(output),
                QMessageBox::Warning, QMessageBox::Ok);
    return nullptr;
}
