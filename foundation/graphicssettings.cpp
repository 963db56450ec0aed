#include "foundation/graphicssettings.h"

#include "registry/profile.h"

namespace {

const QString kSection = QStringLiteral("Graphics");

} // namespace

GraphicsSettings& TheGraphicsSettings()
{
    static GraphicsSettings settings;
    return settings;
}

void LoadGraphicsSettings()
{
    GraphicsSettings& settings = TheGraphicsSettings();
    settings.Path = GetProfileString(kSection, QStringLiteral("Path"));
    settings.Reference = GetProfileInt(kSection, QStringLiteral("Reference"), 1) != 0;
    settings.KeepPath = GetProfileInt(kSection, QStringLiteral("KeepPath"), 1) != 0;
}

void SaveGraphicsSettings()
{
    const GraphicsSettings& settings = TheGraphicsSettings();
    WriteProfileString(kSection, QStringLiteral("Path"), settings.Path);
    WriteProfileInt(kSection, QStringLiteral("Reference"), settings.Reference ? 1 : 0);
    WriteProfileInt(kSection, QStringLiteral("KeepPath"), settings.KeepPath ? 1 : 0);
}
