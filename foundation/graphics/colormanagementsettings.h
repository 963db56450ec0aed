#pragma once

#include <QString>

#include <cstdint>

// The application's colour-management settings as the job back ends read them: whether colour
// management is on, and the colour setting that new jobs give their image sets. One record for
// the whole program, read and written in place; user-interface thread only.
struct ColorManagementSettings {
    // Off: an opened job's colour spaces are not checked.
    bool Enabled = false;
    // The colour space new jobs give their images: -2 the ICC profile file below, -1 none,
    // 1 to 9 a built-in space.
    std::int32_t BitmapSpace = 1;
    // The ICC profile file of BitmapSpace -2.
    QString BitmapSpaceFile;
};

ColorManagementSettings& GetColorManagementSettings();
