// Whether the folders a run writes into are set.

#include "print/output/printto.h"

#include "document/printsettings/cutter.h"
#include "document/printsettings/printdestination.h"
#include "document/printsettings/printsettings.h"

bool CPrintTo::WritesIntoOutputFolder() const
{
    return false;
}

bool CPrintTo::WritesCutterBatchFile() const
{
    return false;
}

QString CPrintTo::EmptyFolderSettingText()
{
    CPrintSettings& settings = GetPrintSettings();
    if (WritesIntoOutputFolder() && settings.GetFilenamePath().trimmed().isEmpty())
        return QStringLiteral("No folder is set for printing to %1: enter one as \"Path\" in the Print dialog.")
            .arg(PrintDestinationName(settings));
    if (WritesCutterBatchFile() && settings.printCutter) {
        if (const CPrint::CCutter* cutter = settings.GetCutter())
            return cutter->EmptyBatchFolderText();
    }
    return QString();
}
