#include "foundation/masksettings.h"

#include "registry/profile.h"

namespace {

const QString kSection = QStringLiteral("Masks");

} // namespace

MaskSettings& TheMaskSettings()
{
    static MaskSettings settings;
    return settings;
}

void LoadMaskSettings()
{
    MaskSettings& settings = TheMaskSettings();
    settings.Path = GetProfileString(kSection, QStringLiteral("Path"));
    settings.Reference = GetProfileInt(kSection, QStringLiteral("Reference"), 1) != 0;
    settings.KeepPath = GetProfileInt(kSection, QStringLiteral("KeepPath"), 1) != 0;
    settings.FromField = GetProfileString(kSection, QStringLiteral("FromField"));
}

void SaveMaskSettings()
{
    const MaskSettings& settings = TheMaskSettings();
    WriteProfileString(kSection, QStringLiteral("Path"), settings.Path);
    WriteProfileInt(kSection, QStringLiteral("Reference"), settings.Reference ? 1 : 0);
    WriteProfileInt(kSection, QStringLiteral("KeepPath"), settings.KeepPath ? 1 : 0);
    WriteProfileString(kSection, QStringLiteral("FromField"), settings.FromField);
}
