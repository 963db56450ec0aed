#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/text/nocaseorder.h"
#include "foundation/text/numberfirstorder.h"

#include <QString>

#include <map>
#include <set>
#include <vector>

// Query results the SQL back end remembers. Each index stores the result of one query and is
// patched by the back end's own writes, so repeating a question does not hit the database
// again. Having an entry for a key, empty or not, means loaded; a missing key is queried the
// next time someone asks for it.

using IdSet = std::set<CObjectID>;
using TagSet = std::set<QString>;

// Orders tag sets element by element (case-sensitive); a proper prefix comes first.
struct TagSetLess {
    bool operator()(const TagSet& left, const TagSet& right) const noexcept;
};

// Every id of one object kind. Appends leave the list unsorted; it is sorted when read.
class SortedIdList {
public:
    bool IsStale() const noexcept { return m_stale; }
    void MarkStale() noexcept;
    // Takes the ids just read and marks the list fresh.
    void Assign(std::vector<CObjectID> ids);

    // A stale list is left alone: its next reading brings the new id with it.
    void Append(const CObjectID& id);
    void Remove(const CObjectID& id);
    bool Contains(const CObjectID& id);
    const std::vector<CObjectID>& Ids();

private:
    void Normalize();

    std::vector<CObjectID> m_ids;
    bool m_stale = true;
    bool m_unsorted = false;
};

// Key-to-ids links loaded key by key. A reverse map is kept as well so that forgetting a key
// or an id cleans up both directions.
template <typename Key, typename KeyLess>
class BasicRelationIndex {
public:
    bool IsLoaded(const Key& key) const;
    const IdSet& Get(const Key& key) const;
    void MarkLoaded(const Key& key);
    void Add(const Key& key, const CObjectID& id);
    void Remove(const Key& key, const CObjectID& id);
    // The key is unloaded afterwards.
    void ForgetKey(const Key& key);
    // The keys the id was under stay loaded.
    void ForgetId(const CObjectID& id);
    void Clear();

private:
    std::map<Key, IdSet, KeyLess> m_forward;
    std::map<CObjectID, std::set<Key, KeyLess>> m_reverse;
};

extern template class BasicRelationIndex<CObjectID, std::less<CObjectID>>;
extern template class BasicRelationIndex<QString, NoCaseTextLess>;

using IdRelationIndex = BasicRelationIndex<CObjectID, std::less<CObjectID>>;

// Ids under label texts that are looked up without regard to case.
class LabelIndex : public BasicRelationIndex<QString, NoCaseTextLess> {
public:
    void ForgetIds(const CObjectID& id) { ForgetId(id); }
};

// Each object's owner; an empty owner is a loaded answer. The reverse side only serves to drop
// an owner's ids, so an id moved to another owner may stay listed under its former one.
class IdOwnerIndex {
public:
    bool IsLoaded(const CObjectID& id) const;
    const QString& Get(const CObjectID& id) const;
    void Set(const CObjectID& id, const QString& owner);
    void Forget(const CObjectID& id);
    void ForgetOwner(const QString& owner);
    void Clear();

private:
    std::map<CObjectID, QString> m_forward;
    std::map<QString, IdSet> m_reverse;
};

// The tags of each object, and the objects of each tag set.
class TagSetIndex {
public:
    bool IsLoaded(const CObjectID& id) const;
    const TagSet& Get(const CObjectID& id) const;
    const IdSet& IdsWith(const TagSet& tags) const;
    void Set(const CObjectID& id, const TagSet& tags);
    void Forget(const CObjectID& id);
    void Clear();

private:
    std::map<CObjectID, TagSet> m_forward;
    std::map<TagSet, IdSet, TagSetLess> m_reverse;
};

// Per object kind, the values of the job's unique-key field (without regard to case) to ids.
class UniqueValueIndex {
public:
    using Values = std::multimap<QString, CObjectID, NoCaseTextLess>;

    bool IsStale(int kind) const;
    // The kind's values, now fresh, for the caller to fill.
    Values& Fill(int kind);
    const Values& Get(int kind) const;
    // The ids filed under the value in the kind, in id order, each once.
    std::vector<CObjectID> Find(int kind, const QString& value) const;
    // Empties the kind and marks it stale.
    void Reset(int kind);
    void Clear();

private:
    struct Entry {
        bool Stale = true;
        Values Map;
    };
    std::map<int, Entry> m_kinds;
};
