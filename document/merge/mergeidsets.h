#pragma once

#include "foundation/archive/objectidset.h"

#include <cstdint>

// Merges an incoming set of ids into the target's by the merge mode: 0 shares the incoming
// set when the target is empty, 1 always shares it, 2 shares it when the target is empty and
// the incoming one is not, 3 adds every incoming id to the target; any other mode leaves the
// target. True when the target now holds other ids than before.
bool MergeIdSets(std::int32_t mode, CObjectIDSet& target, const CObjectIDSet& incoming);
