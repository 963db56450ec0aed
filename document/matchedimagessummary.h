#pragma once

#include <cstdint>

// How the matches of a subject, family or folder stand, counted from the last match back to
// the primary one: the matches with an image on the way, whether the primary one was met,
// and whether a match without image was passed.
struct MatchedImagesSummary {
    std::int32_t ImageCount = 0;
    bool HasPrimary = false;
    bool HasMatchWithoutImage = false;
};
