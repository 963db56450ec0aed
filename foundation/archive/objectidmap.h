#pragma once

#include "foundation/archive/objectid.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/node_hash_map.h>
#include <absl/hash/hash.h>

#include <cstddef>

// A hash for Abseil's tables that agrees with CObjectIDEquivalent as CObjectIDHash does, spread
// over every bit (the tables take a hash's low bits as a tag and the rest as the place to
// look). Texts go through Abseil's own hash, a few wide steps where qHash takes one for each
// unit: reading a job hashes each of its tens of thousands of ids several times.
struct CObjectIDSpreadHash {
    std::size_t operator()(const CObjectID& id) const;
};

// An id with its hash, as the key of a hashed table: growing the table hashes no id again,
// and a probe compares the texts only where the hashes agree. Made from an id without a word
// where one is looked up, so that the tables take ids as they are.
struct HashedObjectID {
    HashedObjectID(const CObjectID& id)
        : id(id)
        , hash(CObjectIDSpreadHash{}(id))
    {
    }

    CObjectID id;
    std::size_t hash;
};

// Both take a bare id as well, so that a look-up neither copies the id (an atomic count on its
// text, a fence that keeps the processor from overlapping a look-up's cache misses with the
// work around it) nor builds a key: absl's tables pass such a probe through as it is.
struct HashedObjectIDHash {
    using is_transparent = void;
    std::size_t operator()(const HashedObjectID& key) const { return key.hash; }
    std::size_t operator()(const CObjectID& id) const { return CObjectIDSpreadHash{}(id); }
};

// Ids equal as CObjectIDEquivalent takes them.
struct HashedObjectIDEquivalent {
    using is_transparent = void;
    bool operator()(const HashedObjectID& left, const HashedObjectID& right) const
    {
        return left.hash == right.hash && CObjectIDEquivalent{}(left.id, right.id);
    }
    bool operator()(const HashedObjectID& left, const CObjectID& right) const { return CObjectIDEquivalent{}(left.id, right); }
    bool operator()(const CObjectID& left, const HashedObjectID& right) const { return CObjectIDEquivalent{}(left, right.id); }
};

// Values by object id, with ids equal as CObjectIDEquivalent takes them, in one flat hashed
// array: for the tables a job asks about each of thousands of images, where a node-based
// table's scattered entries would each be a cache miss. Not ordered, and an entry's address
// changes as the table grows. A key is entered as a HashedObjectID (map[HashedObjectID(id)],
// try_emplace(HashedObjectID(id))): a bare id would be hashed once for the probe and again for
// the key it becomes.
template <typename Value>
using ObjectIdMap = absl::flat_hash_map<HashedObjectID, Value, HashedObjectIDHash, HashedObjectIDEquivalent>;

// The same for entries that are handed out by reference while others are added: each entry has
// a place of its own that stays until it is erased.
template <typename Value>
using ObjectIdNodeMap = absl::node_hash_map<HashedObjectID, Value, HashedObjectIDHash, HashedObjectIDEquivalent>;
