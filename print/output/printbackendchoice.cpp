/*
 * Maps the print settings to one back end. Four output kinds translate directly; only the printer
 * kind leaves the switch and goes on to the tests below.
 */
#include "print/output/printbackendchoice.h"

#include "document/printsettings/printsettings.h"

PrintBackEndKind ChoosePrintBackEnd(const CPrintSettings& settings)
{
    switch (settings.outputKind) {
    case PrintOutputKind::PrintJobFile:
        return PrintBackEndKind::PrintJobFile;
    case PrintOutputKind::BitmapFile:
        return PrintBackEndKind::BitmapFile;
    case PrintOutputKind::PrinterPlugIn:
        return PrintBackEndKind::PrinterPlugIn;
    case PrintOutputKind::PdfFile:
        return PrintBackEndKind::PdfFile;
    case PrintOutputKind::Printer:
        break;
    }
    // Tested first, so a driver that writes image files gets a file per page even with toFile at
    // 1.
    if (settings.toFile == 2 || settings.printer.IsZDriver())
        return PrintBackEndKind::PrinterIndividualToFile;
    if (settings.toFile == 1)
        return PrintBackEndKind::PrinterOneToFile;
    return settings.separatePages ? PrintBackEndKind::PrinterIndividual : PrintBackEndKind::PrinterOne;
}
