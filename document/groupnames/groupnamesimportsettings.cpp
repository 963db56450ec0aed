/*
 * Copies the import's layout settings between one in-memory record and the profile, driven by
 * three tables that pair a stored name with a member. Load and save pass the same tables, so an
 * entry added to one is both read and written. The path, the delimiter and the unique field are
 * handled one by one beside them.
 */
#include "document/groupnames/groupnamesimportsettings.h"

#include "document/details/importsettingvalues.h"
#include "registry/profile.h"

namespace {

const QString kSection = QStringLiteral("GroupNames Import");

using Settings = GroupNamesImportSettings;

constexpr ImportFlagValue<Settings> kFlags[] = {
    {"FieldDelimitedTab", &Settings::FieldDelimitedTab},
    {"SkipFirstLine", &Settings::SkipFirstLine},
    {"HaveNamed", &Settings::HaveNamed},
    {"HaveRowNames", &Settings::HaveRowNames},
};

// The number is the highest value accepted. A stored FormGroup of 3 therefore reads as 0, not as
// the member's default of 2.
constexpr ImportRangedValue<Settings> kRanged[] = {
    {"FileType", &Settings::FileType, 1},
    {"FormGroup", &Settings::FormGroup, 2},
};

constexpr ImportColumnValue<Settings> kColumns[] = {
    {"FieldItem", &Settings::FieldItem},   {"FieldRowAndPosition", &Settings::FieldRowAndPosition},
    {"FieldRow", &Settings::FieldRow},     {"FieldRowPosition", &Settings::FieldRowPosition},
    {"FieldNamed", &Settings::FieldNamed}, {"FieldRowName", &Settings::FieldRowName},
};

const QString kPath = QStringLiteral("Path");
const QString kDelimiter = QStringLiteral("FieldDelimiter");
const QString kUniqueField = QStringLiteral("UniqueField");

} // namespace

GroupNamesImportSettings& TheGroupNamesImportSettings()
{
    static GroupNamesImportSettings settings;
    return settings;
}

void LoadGroupNamesImportSettings()
{
    Settings& settings = TheGroupNamesImportSettings();
    // A fresh record supplies the fallbacks, so a missing delimiter gives a comma and not what the
    // shared record held before.
    const Settings defaults;
    settings.Path = GetProfileString(kSection, kPath, defaults.Path);
    ReadImportValues(kSection, settings, kFlags, kRanged, kColumns);
    settings.FieldDelimiter = ReadImportCharacter(kSection, kDelimiter, defaults.FieldDelimiter);
    settings.UniqueField = GetProfileString(kSection, kUniqueField, defaults.UniqueField);
}

void SaveGroupNamesImportSettings()
{
    const Settings& settings = TheGroupNamesImportSettings();
    WriteProfileString(kSection, kPath, settings.Path);
    WriteImportValues(kSection, settings, kFlags, kRanged, kColumns, ZeroParts::Write);
    // Stored as the character's code: a comma is written as 44, a null character as 0.
    WriteProfileInt(kSection, kDelimiter, settings.FieldDelimiter.unicode());
    WriteProfileString(kSection, kUniqueField, settings.UniqueField);
}
