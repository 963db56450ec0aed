#pragma once

#include <cstdint>

// Where imported images go, for the whole run: the import panel sets it, the document's import
// reads and moves it on after each image, and the job-file back end moves the position back
// when images before it are removed. User-interface thread only.
struct ImageImportPlacement {
    enum Mode : std::int32_t { kToEnd = 0, kInsert = 1, kReplace = 2 };

    // The panel's "Follow imported images": the images view follows each new image.
    bool follow = false;
    std::int32_t mode = kToEnd;
    bool reverse = false;
    // The 0-based place in the group set of the next insert or replacement; -1 for none.
    std::int32_t position = -1;
};

ImageImportPlacement& GetImageImportPlacement();
