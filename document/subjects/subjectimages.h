#pragma once

#include "document/matchedimagessummary.h"
#include "foundation/archive/objectidset.h"

using SubjectMatchSummary = MatchedImagesSummary;

// The subjects picked for an output, and those of them that have no matched image yet.
struct SubjectSelection {
    CObjectIDSet Selected;
    CObjectIDSet WithoutImages;
};
