#pragma once

#include "foundation/archive/objectid.h"

#include <absl/container/flat_hash_map.h>
#include <absl/hash/hash.h>

#include <cstddef>

// CObjectIDHash for Abseil's tables, which take a hash's low bits as a tag and the rest as
// the place to look: qHash leaves a row number as it is, so its hash is spread over every bit.
struct CObjectIDSpreadHash {
    std::size_t operator()(const CObjectID& id) const { return absl::HashOf(CObjectIDHash{}(id)); }
};

// Values by object id, with ids equal as CObjectIDEquivalent takes them, in one flat hashed
// array: for the tables a job asks about each of thousands of images, where a node-based
// table's scattered entries would each be a cache miss. Not ordered, and an entry's address
// changes as the table grows.
template <typename Value>
using ObjectIdMap = absl::flat_hash_map<CObjectID, Value, CObjectIDSpreadHash, CObjectIDEquivalent>;
