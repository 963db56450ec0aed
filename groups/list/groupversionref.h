#pragma once

#include "foundation/archive/objectid.h"

#include <cstdint>
#include <vector>

// One version of one group page, as the groups list, the form pages and printing pass it on:
// version 0 is the page itself (its default version), 1 and up a numbered version.
struct GroupVersionRef {
    CObjectID GroupID;
    std::int32_t Version = 0;

    friend bool operator==(const GroupVersionRef&, const GroupVersionRef&) = default;
};

using GroupVersionRefs = std::vector<GroupVersionRef>;
