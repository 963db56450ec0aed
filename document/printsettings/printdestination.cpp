/*
 * Turns the output kind into a name to show: fixed text for the file kinds, the plug-in's display
 * name, or the printer's queue name, which also serves any value the switch does not list.
 */
#include "document/printsettings/printdestination.h"

#include "document/printsettings/printsettings.h"

QString PrintDestinationName(const CPrintSettings& settings)
{
    switch (settings.outputKind) {
    case PrintOutputKind::PrintJobFile:
        return QStringLiteral("Vellacord Print Job file");
    case PrintOutputKind::BitmapFile:
        return QStringLiteral("Bitmap file");
    case PrintOutputKind::PrinterPlugIn:
        return settings.plugIn.GetDisplayName();
    case PrintOutputKind::PdfFile:
        return QStringLiteral("PDF file");
    case PrintOutputKind::Printer:
        break;
    }
    return settings.printer.GetName();
}
