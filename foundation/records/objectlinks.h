#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/archive/objectidmap.h"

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
    CObjectLinksOneMany() = default;
    CObjectLinksOneMany(const CObjectLinksOneMany& other);
    CObjectLinksOneMany& operator=(const CObjectLinksOneMany& other);
    // A move keeps the owner index's elements, which the member entries point at.
    CObjectLinksOneMany(CObjectLinksOneMany&&) = default;
    CObjectLinksOneMany& operator=(CObjectLinksOneMany&&) = default;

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
    using Members = std::multimap<CObjectID, CObjectID>; // owner -> member

    // A member's owner and its pair in the owner index. Many members share an owner (every
    // image its background): with the pair at hand a member leaves its owner without a walk
    // through the owner's other members, so clearing them all stays linear.
    struct Link {
        CObjectID owner;
        Members::iterator pair;
    };

    // Points each entry copied from other at this table's element for the pair its entry in
    // other pointed at.
    void RepointLinks(const CObjectLinksOneMany& other);

    // Asked for every image's background and mask, never walked but to be written (which sorts
    // it), so hashed.
    ObjectIdMap<Link> m_owners; // member -> owner
    Members m_members;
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
