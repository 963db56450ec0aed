#pragma once

#include "foundation/archive/objectidmap.h"
#include "foundation/records/matchrecord.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/inlined_vector.h>

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class Archive;

// The job file's matches, kept in their sequence with three lookups beside the list: by
// match id, by target (kind, then object id; records without an object id are left out), and
// by image number (0 means none and is left out). Keys need not be unique, so a lookup gives
// the record indexed first and, once that one moves away from the key, the next, which keeps
// every record reachable. Records sharing a target come back in the order they were indexed.
// A table read from a stream makes its lookups only when one is first needed, in list order,
// which is the order in which reading would have indexed the records.
// Misuse is reported as CMyException (E_INVALIDARG for a bad id, E_HANDLE for reading
// through a dead iterator, E_UNEXPECTED for an iterator of a kind the table does not know),
// and a call that throws leaves the table untouched.
class CMatchTable {
    using List = std::list<MatchRecord>;
    using Position = List::iterator;

    struct TargetKey {
        std::int32_t kind;
        CObjectID object;
    };
    struct TargetLess {
        bool operator()(const TargetKey& left, const TargetKey& right) const
        {
            if (left.kind != right.kind)
                return left.kind < right.kind;
            return left.object < right.object;
        }
    };
    // Match ids as the very same text: ids the ordering takes as one ("7", "007") are
    // different matches.
    struct SameMatchId {
        bool operator()(const HashedObjectID& left, const HashedObjectID& right) const
        {
            return left.hash == right.hash && static_cast<const QString&>(left.id) == static_cast<const QString&>(right.id);
        }
    };
    // The records by their match id, those of one id in the order they were indexed (nearly
    // always one). Flat and hashed: a merge or import indexes thousands of new ids, each a
    // search through a tree that size otherwise, or a cache miss per entry of a node-based
    // table.
    using ImageIndex = absl::flat_hash_map<HashedObjectID, absl::InlinedVector<Position, 1>, HashedObjectIDHash, SameMatchId>;
    using TargetIndex = std::multimap<TargetKey, Position, TargetLess>;
    using NumberIndex = std::multimap<std::int32_t, Position>;
    // The target index's element of each record that has one, by the record's address:
    // flat, as a table read enters one for each of tens of thousands of matches.
    using TargetElements = absl::flat_hash_map<const MatchRecord*, TargetIndex::iterator>;

    // Where the target index last lost an element. A shift hands each record the target its
    // neighbour has just given up, whose place this is; going there at once keeps a shift of
    // a long run linear. A moved table takes it along, a copy starts without.
    class TargetGap {
    public:
        TargetGap() = default;
        TargetGap(const TargetGap&) {}
        TargetGap& operator=(const TargetGap&)
        {
            m_at.reset();
            return *this;
        }
        TargetGap(TargetGap&& other) noexcept
            : m_at(std::exchange(other.m_at, std::nullopt))
        {
        }
        TargetGap& operator=(TargetGap&& other) noexcept
        {
            m_at = std::exchange(other.m_at, std::nullopt);
            return *this;
        }

        const std::optional<TargetIndex::iterator>& At() const { return m_at; }
        void Set(std::optional<TargetIndex::iterator> at) { m_at = at; }

    private:
        std::optional<TargetIndex::iterator> m_at;
    };

public:
    // A position in the list or in one of the indexes. Iterators that are both invalid, or
    // that both designate the same record, are equal whatever their kinds. An iterator stays
    // usable while its record is in the table and, for an index iterator, keeps its key.
    class Iterator {
    public:
        enum Kind : int { ListOrder = 0, TargetOrder = 1, NumberOrder = 2 };

        bool IsValid() const { return m_valid; }
        const MatchRecord& GetEntry() const;

        friend bool operator==(const Iterator& left, const Iterator& right)
        {
            if (!left.m_valid || !right.m_valid)
                return left.m_valid == right.m_valid;
            return left.m_entry == right.m_entry;
        }

    private:
        friend class CMatchTable;

        bool m_valid = false;
        int m_kind = ListOrder;
        Position m_entry{};
        TargetIndex::iterator m_target{};
        NumberIndex::iterator m_number{};
    };

    CMatchTable() = default;
    CMatchTable(const CMatchTable& other);
    CMatchTable& operator=(const CMatchTable& other);
    CMatchTable(CMatchTable&&) = default;
    CMatchTable& operator=(CMatchTable&&) = default;

    void Append(MatchRecord entry);
    // Before the record the iterator designates, whatever its kind.
    void Insert(const Iterator& before, const MatchRecord& entry);
    // Replaces the record (it keeps its place in the list) and moves it to its new keys.
    void Update(const CObjectID& matchId, const MatchRecord& entry);
    void Update(const Iterator& at, const MatchRecord& entry);
    void Remove(const CObjectID& matchId);
    // Removes the record the iterator designates; the list position after it (End when
    // none, or when the iterator is invalid).
    Iterator RemoveEntry(const Iterator& at);
    bool Contains(const CObjectID& matchId) const;
    const MatchRecord& GetEntry(const CObjectID& matchId) const;
    // Empties the table and unlocks it.
    void Clear();
    void Assign(const CMatchTable& other);

    // List order: the first record (invalid for an empty table), and past the last.
    Iterator Begin();
    Iterator End();
    Iterator Find(const CObjectID& matchId);
    // The first record of exactly that target, in the target index; walking on goes into
    // the next targets.
    Iterator FindObject(std::int32_t kind, const CObjectID& object);
    // The record found for the number, in the number index, which steps from number to
    // number.
    Iterator FindNumber(std::int32_t number);
    // In list order: the record found for the smallest number not below the number.
    Iterator LowerBoundNumber(std::int32_t number);
    // Steps within the iterator's own order; invalid past either end, and Prev of End is
    // the last position.
    Iterator Next(const Iterator& at);
    Iterator Prev(const Iterator& at);

    // The lock of the table, stored with it.
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked);
    // Set by every change and by reading; the owner clears it once it has saved.
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // Replaces the whole content by the stored form: u16 schema word (version 1), u8 lock,
    // u32 count (read as signed), then per record: u16 schema word (version 1), match id,
    // u32 image number, u16 schema word of the target (version 1), u32 kind, the object id
    // only for kinds 1, 2 and 4, the text, u32 flags and the poses. Records read before a
    // failure stay.
    void Read(Archive& archive);
    // The stored form Read takes, the records in list order.
    void Write(Archive& archive) const;

private:
    // Enters the record into the lookups; the callers mark the table changed.
    void Index(Position entry) const;
    void Unindex(Position entry);
    // Makes the lookups of a table read without them; a const look-up may thus change the
    // table: one thread at a time.
    void EnsureIndexed() const;
    void ClearIndexes() const;
    // The record's element of the target index, entered where the index's order puts it
    // among the records of its target (after them), and taken out again.
    void IndexTarget(Position entry) const;
    // Whether the record of the key belongs right before the place, after the key's run.
    bool IsPlaceAfterRun(TargetIndex::iterator place, const TargetKey& key) const;
    void UnindexTarget(const MatchRecord& entry);
    void IndexImage(Position entry) const;
    void UnindexImage(Position entry);
    // Takes the element out of the target index and keeps the gap it leaves.
    void EraseTargetElement(TargetIndex::iterator element);
    // The record found for the match id.
    bool Locate(const CObjectID& matchId, Position& at) const;
    Iterator ListIterator(Position entry);

    // Mutable: the lookups are made by the first call that needs them, a const one too.
    mutable List m_entries;
    mutable ImageIndex m_byImage;
    mutable TargetIndex m_byTarget;
    mutable TargetElements m_targetElements;
    mutable TargetGap m_targetGap;
    mutable NumberIndex m_byNumber;
    mutable bool m_indexed = true;
    bool m_locked = false;
    bool m_modified = false;
};
