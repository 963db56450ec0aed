#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/archive/objectidmap.h"

#include <absl/container/flat_hash_map.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class Archive;

// The job's relations between objects, as the job file keeps them: pairs of ids with an
// index for each direction. Containers are ordered by the id ordering (or written in it),
// pairs of one key in the order they were made; where a run of one key is walked, ids are
// compared as exact text. These tables are asked about ids that may have gone away at any time, so a missing
// id is an ordinary answer (the empty id, an empty list) and removing one is a no-op; only
// the readers, which face file contents, can throw.
//
// Stored form, the same for the three kinds: u16 schema word 0x0100 (readers take any of
// version 1), u32 count (read as signed, 0 or less is none), then count pairs of ids.
// Readers empty the table and fill it in place, so a failure part-way keeps the pairs read.

// Each member has at most one owner; an owner any number of members.
class CObjectLinksOneMany {
public:
    // The member's owner; the empty id when it has none.
    CObjectID GetOwner(const CObjectID& member) const;
    // Whether the member has an entry; its owner may be the empty id.
    bool HasOwner(const CObjectID& member) const;
    // Moves the member to the owner (an empty owner is kept like any other).
    void SetOwner(const CObjectID& member, const CObjectID& owner);
    void RemoveMember(const CObjectID& member);
    // Removes every pair of the owner.
    void RemoveOwner(const CObjectID& owner);
    // The owner's members, in the order they were added.
    std::vector<CObjectID> GetMembers(const CObjectID& owner) const;
    // The distinct owners, in id order.
    std::vector<CObjectID> Owners() const;
    void Clear();

    // The pairs (member, owner) in member order. A stream that names a member twice leaves
    // it with the last owner and both pairs in the owner index.
    static void Read(Archive& archive, CObjectLinksOneMany& table);
    static void Write(Archive& archive, const CObjectLinksOneMany& table);

private:
    // One pair of an owner, in the owner's run. A member that leaves marks its slot gone
    // rather than closing the gap, so that the other members' places stay as their entries
    // give them; the run drops gone pairs from its end at once and packs itself when they
    // are most of it.
    struct Slot {
        CObjectID member;
        std::uint64_t made = 0; // when the pair was made, across all owners
        bool gone = false;
    };
    // The pairs of one owner (its id as the very text), in the order they were made.
    struct Run {
        std::vector<Slot> pairs;
        std::size_t gone = 0;
    };
    // A member's owner and its slot in that owner's run. Many members share an owner (every
    // image its background): with the slot at hand a member leaves its owner without a walk
    // through the owner's other members, and the run it leaves is one flat array, not a tree
    // node per member, so clearing them all stays linear and touches little memory.
    struct Link {
        CObjectID owner;
        std::uint32_t slot = 0;
    };
    using Runs = absl::flat_hash_map<CObjectID, Run, CObjectIDSpreadHash, std::equal_to<QString>>;

    // Adds the pair at the end of the owner's run and gives its slot.
    std::uint32_t Append(const CObjectID& owner, const CObjectID& member);
    // Takes the member's pair out of its owner's run, the run too when nothing is left of it.
    void Leave(const Link& link);
    // Moves the run's remaining pairs together, pointing their members' entries at the new places.
    void Pack(const CObjectID& owner, Run& run);
    // Whether the entry is the one of that pair of the owner's run.
    static bool PointsAt(const Link& link, const CObjectID& owner, std::size_t slot);

    // Asked for every image's background and mask, never walked but to be written (which sorts
    // it), so hashed.
    ObjectIdMap<Link> m_owners; // member -> owner
    Runs m_runs;                // owner -> its pairs
    std::uint64_t m_made = 0;
};

// Any pairs; each id on either side linked to any number of partners.
class CObjectLinksManyMany {
public:
    // Adds the pair unless it is there.
    void Link(const CObjectID& first, const CObjectID& second);
    // Adds the pair without looking for it first, for callers that know it is new.
    void LinkAlways(const CObjectID& first, const CObjectID& second);
    bool IsLinked(const CObjectID& first, const CObjectID& second) const;
    // The partners of an id, in the order they were linked.
    std::vector<CObjectID> GetSeconds(const CObjectID& first) const;
    std::vector<CObjectID> GetFirsts(const CObjectID& second) const;
    void Unlink(const CObjectID& first, const CObjectID& second);
    void UnlinkAll(const CObjectID& first);
    void UnlinkAllSecond(const CObjectID& second);
    // The distinct firsts, in id order.
    std::vector<CObjectID> Owners() const;
    // Every pair, in first order; a walk that asks for no firsts makes no index of them.
    void ForEachPair(const std::function<void(const CObjectID& first, const CObjectID& second)>& visit) const;
    void Clear();

    // The pairs (first, second) in first order; a repeated pair is kept twice.
    static void Read(Archive& archive, CObjectLinksManyMany& table);
    static void Write(Archive& archive, const CObjectLinksManyMany& table);

private:
    // Enters the pairs still waiting into the second -> first index, in the order they were
    // linked, which is where entering each at once would have put them.
    void EnterPendingFirsts() const;

    // The index by second is asked for far less often than the one by first (reading a job
    // never asks for most of the tables'), so new pairs wait here until it is; GetFirsts, a
    // const call, may thus change the table: one thread at a time.
    mutable std::multimap<CObjectID, CObjectID> m_firsts;       // second -> first
    mutable std::vector<std::pair<CObjectID, CObjectID>> m_pendingFirsts; // second, first
    std::multimap<CObjectID, CObjectID> m_seconds;              // first -> second
};

// Each id on either side has at most one partner.
class CObjectLinksOneOne {
public:
    // Links the two; an earlier partner of either is not unlinked, callers remove it first.
    void Link(const CObjectID& first, const CObjectID& second);
    // The partner of a second id; the empty id when it has none.
    CObjectID GetFirst(const CObjectID& second) const;
    // The partner of a first id; the empty id when it has none.
    CObjectID GetSecond(const CObjectID& first) const;
    // Removes the id's pair from both sides.
    void RemoveFirst(const CObjectID& first);
    void RemoveSecond(const CObjectID& second);
    void Clear();

    // The pairs (first, second) in first order.
    static void Read(Archive& archive, CObjectLinksOneOne& table);
    static void Write(Archive& archive, const CObjectLinksOneOne& table);

private:
    std::map<CObjectID, CObjectID> m_seconds; // first -> second
    std::map<CObjectID, CObjectID> m_firsts;  // second -> first
};
