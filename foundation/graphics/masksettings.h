#pragma once

#include <QString>

// The user's choices when setting masks on images, one set for the program, kept in the
// profile section "Masks": loaded at start-up and saved at exit with the other settings.
struct MaskSettings {
    // The folder the file dialog for setting a mask from a file starts in ("Path").
    QString Path;
    // Loaded and saved ("Reference", "KeepPath").
    bool Reference = true;
    bool KeepPath = true;
    // The detail field last chosen for setting masks from a field ("FromField").
    QString FromField;
};

// The program's one set, read and changed by the mask commands.
MaskSettings& TheMaskSettings();

// Absent values give an empty path and field and both flags on; the flags are stored as
// 1 or 0, any non-zero number reading as on.
void LoadMaskSettings();
void SaveMaskSettings();
