#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace registry {

// The environment variable that moves the program's settings away from the user's own
// configuration folder (tests point it at a fresh temporary folder). It names the folder in
// place of the configuration folder; the files keep their "Vellacord/<name>.ini" layout
// below it.
inline constexpr char kSettingsFolderVariable[] = "BREVANTO_SETTINGS_DIR";

// The folder that holds the settings files: "Vellacord" in the user's configuration
// folder (as QSettings places INI files of the user scope), or in the folder the variable
// names.
QString SettingsFolder();

// The INI settings file of that name in the settings folder.
std::unique_ptr<QSettings> OpenSettingsFile(const QString& name);

} // namespace registry
