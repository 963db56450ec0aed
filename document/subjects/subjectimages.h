#pragma once

#include "foundation/archive/objectidset.h"

#include <cstdint>

// How a subject's matches stand, counted from its last match back to its primary image: the
// matches with an image on the way, whether the primary one was met, and whether a match
// without image was passed.
struct SubjectMatchSummary {
    std::int32_t ImageCount = 0;
    bool HasPrimary = false;
    bool HasMatchWithoutImage = false;
};

// The subjects picked for an output, and those of them that have no matched image yet.
struct SubjectSelection {
    CObjectIDSet Selected;
    CObjectIDSet WithoutImages;
};
