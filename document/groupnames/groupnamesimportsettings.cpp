#include "document/groupnames/groupnamesimportsettings.h"

#include "registry/profile.h"

namespace {

const QString kSection = QStringLiteral("GroupNames Import");

using Settings = GroupNamesImportSettings;

struct FlagValue {
    const char* name;
    bool Settings::*member;
};

struct RangedValue {
    const char* name;
    std::int32_t Settings::*member;
    std::int32_t highest;
};

struct ColumnValue {
    const char* name;
    ImportFieldPos Settings::*member;
};

constexpr FlagValue kFlags[] = {
    {"FieldDelimitedTab", &Settings::FieldDelimitedTab},
    {"SkipFirstLine", &Settings::SkipFirstLine},
    {"HaveNamed", &Settings::HaveNamed},
    {"HaveRowNames", &Settings::HaveRowNames},
};

constexpr RangedValue kRanged[] = {{"FileType", &Settings::FileType, 1}, {"FormGroup", &Settings::FormGroup, 2}};

constexpr ColumnValue kColumns[] = {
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
    const Settings defaults;
    settings.Path = GetProfileString(kSection, kPath, defaults.Path);
    for (const FlagValue& flag : kFlags)
        settings.*flag.member = GetProfileFlag(kSection, QLatin1String(flag.name), defaults.*flag.member);
    for (const RangedValue& value : kRanged) {
        const std::int32_t stored = GetProfileInt(kSection, QLatin1String(value.name), defaults.*value.member);
        settings.*value.member = stored >= 0 && stored <= value.highest ? stored : 0;
    }
    // One UTF-16 code unit.
    settings.FieldDelimiter =
        QChar(static_cast<char16_t>(GetProfileInt(kSection, kDelimiter, defaults.FieldDelimiter.unicode()) & 0xFFFF));
    for (const ColumnValue& column : kColumns)
        settings.*column.member = ReadImportFieldPos(kSection, QLatin1String(column.name));
    settings.UniqueField = GetProfileString(kSection, kUniqueField, defaults.UniqueField);
}

void SaveGroupNamesImportSettings()
{
    const Settings& settings = TheGroupNamesImportSettings();
    WriteProfileString(kSection, kPath, settings.Path);
    for (const FlagValue& flag : kFlags)
        WriteProfileFlag(kSection, QLatin1String(flag.name), settings.*flag.member);
    for (const RangedValue& value : kRanged)
        WriteProfileInt(kSection, QLatin1String(value.name), settings.*value.member);
    WriteProfileInt(kSection, kDelimiter, settings.FieldDelimiter.unicode());
    for (const ColumnValue& column : kColumns)
        WriteImportFieldPos(kSection, QLatin1String(column.name), settings.*column.member, ZeroParts::Write);
    WriteProfileString(kSection, kUniqueField, settings.UniqueField);
}
