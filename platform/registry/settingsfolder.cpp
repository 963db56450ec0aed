/*
 * Locates and opens the INI files, either where QSettings places user-scope files or below the
 * folder named by an environment variable. The variable is read on each call, so a change affects
 * the files opened afterwards.
 */
#include "registry/settingsfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

constexpr auto kOrganisation = "Vellacord";

QString RedirectedFolder()
{
    return qEnvironmentVariable(registry::kSettingsFolderVariable);
}

} // namespace

namespace registry {

QString SettingsFolder()
{
    const QString redirected = RedirectedFolder();
    if (!redirected.isEmpty())
        return QDir(redirected).filePath(QString::fromLatin1(kOrganisation));
    // Nothing is written through this object; it only makes QSettings work out the folder.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, kOrganisation, QStringLiteral("probe"));
    return QFileInfo(probe.fileName()).absolutePath();
}

std::unique_ptr<QSettings> OpenSettingsFile(const QString& name)
{
    const QString redirected = RedirectedFolder();
    if (redirected.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kOrganisation, name);
    return std::make_unique<QSettings>(QDir(SettingsFolder()).filePath(name + QStringLiteral(".ini")),
                                       QSettings::IniFormat);
}

} // namespace registry
