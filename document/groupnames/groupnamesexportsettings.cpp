/*
 * Keeps one in-memory record of the export's path and extra items and copies it from and to the
 * profile. Changing the record alone stores nothing: a value reaches the next run once the save
 * function has written it.
 */
#include "document/groupnames/groupnamesexportsettings.h"

#include "registry/profile.h"

namespace {

const QString kSection = QStringLiteral("Group Names Export");
const QString kPath = QStringLiteral("Path");
const QString kExtra = QStringLiteral("Extra");

} // namespace

GroupNamesExportSettings& TheGroupNamesExportSettings()
{
    // Built on the first call and empty until the load fills it.
    static GroupNamesExportSettings settings;
    return settings;
}

void LoadGroupNamesExportSettings()
{
    GroupNamesExportSettings& settings = TheGroupNamesExportSettings();
    settings.Path = GetProfileString(kSection, kPath, QString());
    settings.Extra = GetProfileString(kSection, kExtra, QString());
}

void SaveGroupNamesExportSettings()
{
    const GroupNamesExportSettings& settings = TheGroupNamesExportSettings();
    WriteProfileString(kSection, kPath, settings.Path);
    WriteProfileString(kSection, kExtra, settings.Extra);
}
