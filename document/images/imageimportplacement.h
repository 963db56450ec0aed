#pragma once

#include <cstdint>

// Placement of imported images, shared across one import run: set by the import panel, read
// and advanced per image by the document's import, and shifted back by the job-file back end
// when it deletes images ahead of the position. User-interface thread only.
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
