#pragma once

#include "document/images/lutentry.h"
#include "foundation/graphics/sharpenvalues.h"

#include <cstdint>

struct ImageRecord;

// The pixel operations an image carries from its import on: quarter turns, the two flips, a
// look-up table and sharpening, applied again each time its bitmap is loaded.
struct ImageColorSettings {
    ImageColorSettings();

    // Whether anything differs from doing nothing: a turn, a flip, a table or sharpening.
    bool HasSettings() const;

    std::int32_t rotation = 0; // quarter turns, 0 to 3
    bool flipVertical = false;
    bool flipHorizontal = false;
    LutEntry lut;
    SharpenValues sharpen;
};

// The settings the record holds, or the defaults while it has none (no HasColorSettings
// flag), whatever its streams hold. The streams' archive errors pass on.
ImageColorSettings GetImageColorSettings(const ImageRecord& record);
// Gives the record the settings: the flag, the turn and flips, and both streams rewritten
// from their start and cut where the new data ends.
void SetImageColorSettings(ImageRecord& record, const ImageColorSettings& settings);
