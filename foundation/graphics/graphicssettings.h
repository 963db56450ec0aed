#pragma once

#include <QString>

// How the user opens graphic files, one set for the program, kept in the profile section
// "Graphics": loaded at start-up and saved at exit. The graphic file dialog and the graphic
// value dialog read and change it directly.
struct GraphicsSettings {
    // The folder the graphic file dialog starts in ("Path").
    QString Path;
    // Open graphic files as a reference only, so that printing reads the file itself
    // ("Reference").
    bool Reference = true;
    // Remember the file's actual path; off, only its name is kept and the file is searched
    // for in the graphics search paths when needed ("KeepPath").
    bool KeepPath = true;
};

GraphicsSettings& TheGraphicsSettings();

// Absent values give an empty path and both flags on; the flags are stored as 1 or 0, any
// non-zero number reading as on.
void LoadGraphicsSettings();
void SaveGraphicsSettings();
