#pragma once

#include <QString>

// The user's most recent choices for the set-background commands, one program-wide set kept in
// the profile section "Backgrounds": read at start-up, written at exit along with the other
// settings.
struct BackgroundSettings {
    // The folder the file dialog for setting a background from a file starts in ("Path").
    QString Path;
    // Loaded and saved ("Reference", "KeepPath").
    bool Reference = true;
    bool KeepPath = true;
    // The detail field picked the last time backgrounds came from a field ("FromField").
    QString FromField;
};

// The program's one set, read and changed by the background commands.
BackgroundSettings& TheBackgroundSettings();

// Absent values give an empty path and field and both flags on; the flags are stored as
// 1 or 0, any non-zero number reading as on.
void LoadBackgroundSettings();
void SaveBackgroundSettings();
