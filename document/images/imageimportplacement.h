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

// Where one imported image goes: replacing the image at the 0-based position, or inserted
// before it (-1 appends).
struct ImageImportStep {
    bool replace = false;
    std::int32_t position = -1;
};

// The step the placement asks for. To the end appends, or in reverse goes before all others;
// insert goes to the position, also in reverse, where a run then arrives in reverse order
// before the chosen image; replace takes the image at the position.
ImageImportStep NextImageImportStep(const ImageImportPlacement& placement);

// The placement once the step it asked for is stored, with count the set's images after it.
// An insert in normal order moves on behind the new image. A replace moves on to the next
// image (the previous one in reverse); past either end of the set the replace run is over and
// later images are appended (to the end, in normal order). The other placements stay as they
// are.
ImageImportPlacement AdvanceImageImportPlacement(ImageImportPlacement placement, std::int32_t count);
