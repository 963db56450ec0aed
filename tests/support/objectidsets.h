#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/archive/objectidset.h"

#include <initializer_list>
#include <vector>

// The set of the ids, and a set's ids in its order, for comparing what a call answers.
inline CObjectIDSet IdSetOf(std::initializer_list<CObjectID> ids)
{
    CObjectIDSet set;
    for (const CObjectID& id : ids)
        set.Insert(id);
    return set;
}

inline std::vector<CObjectID> IdsOfSet(const CObjectIDSet& set)
{
    return std::vector<CObjectID>(set.begin(), set.end());
}
