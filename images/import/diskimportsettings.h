#pragma once

#include "document/images/lutlist.h"
#include "foundation/graphics/sharpenvalues.h"

#include <QString>

#include <cstdint>

// The settings of the image import from disk: one set for the process, kept in the profile
// section "Image From Disk" (the look-up tables in the binary value "ImportFromDisk" of the
// section "LUTs", sharpening in "Sharpen\ImportFromDisk"), loaded at start-up and saved at
// exit. The masked selection's number limits live in memory only. Changed only on the
// user-interface thread, while no import runs; a running import's worker reads them.
class CDiskImportSettings {
public:
    enum Orders : std::int32_t { kNumericOrder = 0, kAlphabeticOrder = 1 };

    // Every value the profile holds; a missing one keeps the value held, a rotation outside
    // 0 to 3 reads as 0 and a kernel other than 3, 5 or 7 as 3.
    void Load();
    // Flags are written as 0 and 1.
    void Save() const;

    // The last folder used.
    QString Path;
    // The masked selection: the numbers taken (0: no limit), the text before and after the
    // number, the number's width (0: the names carry no number) and the extension.
    std::int32_t FromNumber = 0;
    std::int32_t ToNumber = 0;
    QString FilenamePre;
    std::int32_t FilenameWidth = 1;
    QString FilenamePost;
    QString FilenameExt;
    // What each imported image gets: quarter turns (0 to 3), flips, a look-up table of LUTs
    // by id (empty: none) and sharpening.
    std::int32_t Rotate = 0;
    bool FlipVertical = false;
    bool FlipHorizontal = false;
    QString LUT;
    LutList LUTs;
    SharpenValues Sharpen;
    // Keep only a reference to the original file (the job holds a preview), with its whole
    // path when KeepPath is set, else its name alone.
    bool Reference = true;
    bool KeepPath = true;
    std::int32_t Order = kNumericOrder;
};

CDiskImportSettings& GetDiskImportSettings();
