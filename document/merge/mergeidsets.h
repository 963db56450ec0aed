#pragma once

#include "foundation/archive/objectidset.h"

#include <cstdint>

// Combines the incoming id set with the target's as the merge mode asks: mode 1 replaces the
// target outright, modes 0 and 2 only fill a target that is still empty (2 also keeps it when
// nothing comes in), mode 3 takes the union; an unknown mode keeps the target. Answers whether
// the target changed, so the caller knows whether to store it.
bool MergeIdSets(std::int32_t mode, CObjectIDSet& target, const CObjectIDSet& incoming);
