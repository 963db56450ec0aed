#pragma once

#include "document/merge/mergedata.h"

// The new id a map of the merge data holds for the old one; empty when it holds none. Unlike
// CMergeData::Lookup this enters nothing, so asking leaves the map as the merge made it.
CObjectID MappedId(const CMergeData::IdMap& map, const CObjectID& oldId);
