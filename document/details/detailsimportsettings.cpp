#include "document/details/detailsimportsettings.h"

#include "document/details/importsettingvalues.h"
#include "registry/profile.h"

namespace {

const QString kSection = QStringLiteral("Details Import");
const QString kMapSection = QStringLiteral("Details Import\\FieldMapItem\\Names");
const QString kCount = QStringLiteral("Count");

using Settings = DetailsImportSettings;

constexpr ImportFlagValue<Settings> kFlags[] = {
    {"FieldDelimitedTab", &Settings::FieldDelimitedTab}, {"SkipFirstLine", &Settings::SkipFirstLine},
    {"ImportPose", &Settings::ImportPose},                {"ImportPrimary", &Settings::ImportPrimary},
    {"ImportCropping", &Settings::ImportCropping},        {"ImportCorrections", &Settings::ImportCorrections},
    {"ImportMask", &Settings::ImportMask},                {"ImportBackground", &Settings::ImportBackground},
    {"ImportChromakey", &Settings::ImportChromakey},      {"ImportChromaProtect", &Settings::ImportChromaProtect},
    {"ImportRetouch", &Settings::ImportRetouch},          {"ItemMatchImage", &Settings::ItemMatchImage},
    {"FormGroupNamed", &Settings::FormGroupNamed},        {"FormGroupRowNames", &Settings::FormGroupRowNames},
};

constexpr ImportRangedValue<Settings> kRanged[] = {
    {"FileType", &Settings::FileType, 1},   {"MatchBy", &Settings::MatchBy, 1},
    {"MatchImage", &Settings::MatchImage, 3}, {"Different", &Settings::Different, 3},
    {"FormGroup", &Settings::FormGroup, 2},
};

constexpr ImportColumnValue<Settings> kColumns[] = {
    {"FieldKey", &Settings::FieldKey},
    {"FieldImage", &Settings::FieldImage},
    {"FieldItem", &Settings::FieldItem},
    {"FieldFolder", &Settings::FieldFolder},
    {"FieldFolder2", &Settings::FieldFolder2},
    {"FieldFamily", &Settings::FieldFamily},
    {"FieldLabel", &Settings::FieldLabel},
    {"FieldPose", &Settings::FieldPose},
    {"FieldPrimary", &Settings::FieldPrimary},
    {"FieldCropping", &Settings::FieldCropping},
    {"FieldCorrections", &Settings::FieldCorrections},
    {"FieldMask", &Settings::FieldMask},
    {"FieldBackground", &Settings::FieldBackground},
    {"FieldChromakey", &Settings::FieldChromakey},
    {"FieldChromaProtect", &Settings::FieldChromaProtect},
    {"FieldRetouch", &Settings::FieldRetouch},
    {"FieldGroupRowAndPosition", &Settings::FieldGroupRowAndPosition},
    {"FieldGroupRow", &Settings::FieldGroupRow},
    {"FieldGroupRowPosition", &Settings::FieldGroupRowPosition},
    {"FieldGroupNamed", &Settings::FieldGroupNamed},
    {"FieldGroupRowName", &Settings::FieldGroupRowName},
};

QString KeyName(int n)
{
    return QStringLiteral("Key%1").arg(n);
}

QString FieldName(int n)
{
    return QStringLiteral("Field%1").arg(n);
}

void LoadFieldMap(Settings& settings)
{
    settings.FieldMapItem.clear();
    const int count = GetProfileInt(kMapSection, kCount, 0);
    for (int n = 1; n <= count; ++n)
        settings.FieldMapItem[GetProfileString(kMapSection, KeyName(n))] = ReadImportFieldPos(kMapSection, FieldName(n));
}

void SaveFieldMap(const Settings& settings)
{
    const int oldCount = GetProfileInt(kMapSection, kCount, 0);
    int n = 0;
    for (const auto& [name, pos] : settings.FieldMapItem) {
        ++n;
        WriteProfileString(kMapSection, KeyName(n), name);
        WriteImportFieldPos(kMapSection, FieldName(n), pos, ZeroParts::Delete);
    }
    WriteProfileInt(kMapSection, kCount, n);
    for (int stale = n + 1; stale <= oldCount; ++stale) {
        DeleteProfileValue(kMapSection, KeyName(stale));
        WriteImportFieldPos(kMapSection, FieldName(stale), ImportFieldPos(), ZeroParts::Delete);
    }
}

} // namespace

ImportFieldPos DetailsImportSettings::GetFieldMapItem(const QString& name) const
{
    const auto found = FieldMapItem.find(name.toUpper());
    return found == FieldMapItem.end() ? ImportFieldPos() : found->second;
}

void DetailsImportSettings::SetFieldMapItem(const QString& name, const ImportFieldPos& pos)
{
    if (pos.IsSet())
        FieldMapItem[name.toUpper()] = pos;
    else
        FieldMapItem.erase(name.toUpper());
}

DetailsImportSettings& TheDetailsImportSettings()
{
    static DetailsImportSettings settings;
    return settings;
}

void LoadDetailsImportSettings()
{
    Settings& settings = TheDetailsImportSettings();
    const Settings defaults;
    settings.Path = GetProfileString(kSection, QStringLiteral("Path"));
    ReadImportValues(kSection, settings, kFlags, kRanged, kColumns);
    settings.FieldDelimiter = ReadImportCharacter(kSection, QStringLiteral("FieldDelimiter"), defaults.FieldDelimiter);
    settings.FieldLineBreak = ReadImportCharacter(kSection, QStringLiteral("FieldLineBreak"), defaults.FieldLineBreak);
    settings.ItemUniqueField = GetProfileString(kSection, QStringLiteral("ItemUniqueField"));
    LoadFieldMap(settings);
}

void SaveDetailsImportSettings()
{
    const Settings& settings = TheDetailsImportSettings();
    WriteProfileString(kSection, QStringLiteral("Path"), settings.Path);
    WriteImportValues(kSection, settings, kFlags, kRanged, kColumns, ZeroParts::Delete);
    WriteProfileInt(kSection, QStringLiteral("FieldDelimiter"), settings.FieldDelimiter.unicode());
    WriteProfileString(kSection, QStringLiteral("ItemUniqueField"), settings.ItemUniqueField);
    SaveFieldMap(settings);
}
