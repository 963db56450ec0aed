#pragma once

#include <QString>

#include <cstdint>

// The application's colour-management settings: whether colour management is on, whether the
// screen soft-proofs, the rendering intent, and the colour setting that new jobs give their
// image sets. One record for the whole program, read and written in place; user-interface
// thread only. Kept in the profile section "Color Management": loaded at start, saved at exit.
struct ColorManagementSettings {
    // Off: an opened job's colour spaces are not checked.
    bool Enabled = false;
    // The display shows images as they will come out of the printer.
    bool SoftProofing = false;
    // The rendering intent as the colour engines number it: 0 perceptual, 1 relative
    // colorimetric, 2 saturation, 3 absolute colorimetric.
    std::int32_t Intent = 0;
    // The colour space new jobs give their images: -2 the ICC profile file below, -1 none,
    // 1 to 9 a built-in space.
    std::int32_t BitmapSpace = 1;
    // The ICC profile file of BitmapSpace -2.
    QString BitmapSpaceFile;
};

ColorManagementSettings& GetColorManagementSettings();

// The section keeps the intent in the order of the settings dialog's list, where saturation and
// relative colorimetric change places, and the space in two values ("BitmapSpace": -1 none,
// 1 a file, 0 a built-in space given by "BitmapSpaceStd"). Values that no intent or space reads
// as fall back to perceptual and sRGB; a save deletes the values older versions kept.
void LoadColorManagementSettings();
void SaveColorManagementSettings();
