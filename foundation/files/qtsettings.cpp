/*
 * Opens the settings file under the application title from the string resources and builds keys
 * whose part before the slash is a QSettings group.
 */
#include "foundation/files/qtsettings.h"

#include "registry/settingsfolder.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QSettings>

std::unique_ptr<QSettings> OpenQtSettings()
{
    return registry::OpenSettingsFile(LoadStringResource(AFX_IDS_APP_TITLE));
}

QString GroupNamesFacesKey(const QString& name)
{
    return QStringLiteral("GroupNamesFaces/%1").arg(name);
}

QString GroupNamesRowNamesKey(const QString& name)
{
    return QStringLiteral("GroupNamesRowNames/%1").arg(name);
}
