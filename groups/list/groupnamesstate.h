#pragma once

#include <cstdint>

class CGroupNames;

// How far a group page's names are filled in, as the groups list shows it by an image.
enum GroupNamesState : std::int32_t {
    // The names have no rows.
    kNamesNone = 0,
    // Every place is filled and no subject stands in two places.
    kNamesComplete = 1,
    // A row without places, an unfilled place (empty, or a text place without text), or a
    // subject met in an earlier place of any row.
    kNamesIncomplete = 2,
};

GroupNamesState GetGroupNamesState(const CGroupNames& names);
