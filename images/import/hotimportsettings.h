#pragma once

#include "document/images/lutlist.h"
#include "foundation/graphics/sharpenvalues.h"

#include <QString>

#include <cstdint>

// The settings of the image import from a hot source (the clipboard and capture devices): one
// set for the process, kept in the profile section "Images From Hot" (the look-up tables in
// the binary value "ImportFromHot" of the section "LUTs", sharpening in
// "Sharpen\ImportFromHot"), loaded at start-up and saved at exit. The image export keeps its
// tables and sharpening under the same name, so the one saved last decides what is stored.
// Changed on the user-interface thread; a worker takes what it needs when it starts.
class CHotImportSettings {
public:
    // Every value the profile holds; a missing one keeps the value held, a rotation outside
    // 0 to 3 reads as 0 and a kernel other than 3, 5 or 7 as 3.
    void Load();
    // Flags are written as 0 and 1.
    void Save() const;

    // Where bitmaps are taken from.
    bool OnClipboard = false;
    bool OnSolvane = false;
    // What each imported image gets: quarter turns (0 to 3), flips, a look-up table of LUTs
    // by id (empty: none) and sharpening.
    std::int32_t Rotate = 0;
    bool FlipVertical = false;
    bool FlipHorizontal = false;
    QString LUT;
    LutList LUTs;
    SharpenValues Sharpen;
};

CHotImportSettings& GetHotImportSettings();
