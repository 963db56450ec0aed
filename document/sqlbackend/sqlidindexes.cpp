/*
 * Holds query results in maps so that the same question can be answered again from memory. In the
 * relation, owner and tag indexes a forward map holds the answers and decides what counts as
 * loaded, while a reverse map finds the forward entries a removal must touch. Getters return a
 * shared empty value for a missing key, so an unloaded key looks like a loaded empty one: ask
 * IsLoaded or IsStale before trusting an answer. The references they return point into the maps
 * and last only until that entry is dropped.
 */
#include "document/sqlbackend/sqlidindexes.h"

#include <algorithm>
#include <utility>

// Works on the sets' own sorted order, so insertion order plays no part. {"a"} comes before
// {"a","b"}, and {"B"} before {"a"}, because capitals have the lower character codes.
bool TagSetLess::operator()(const TagSet& left, const TagSet& right) const noexcept
{
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseSensitive) < 0; });
}

// The old ids stay readable until Assign replaces them, so only IsStale tells that they are out of
// date.
void SortedIdList::MarkStale() noexcept
{
    m_stale = true;
}

void SortedIdList::Assign(std::vector<CObjectID> ids)
{
    m_ids = std::move(ids);
    m_stale = false;
    // Even a list read in order is flagged; Normalize checks it once, on the first read.
    m_unsorted = true;
}

void SortedIdList::Append(const CObjectID& id)
{
    if (m_stale)
        return;
    m_ids.push_back(id);
    m_unsorted = true;
}

void SortedIdList::Remove(const CObjectID& id)
{
    // equal_range needs sorted ids, and earlier appends may have left the list unsorted.
    Normalize();
    const auto [first, last] = std::equal_range(m_ids.begin(), m_ids.end(), id);
    m_ids.erase(first, last);
}

bool SortedIdList::Contains(const CObjectID& id)
{
    Normalize();
    return std::binary_search(m_ids.begin(), m_ids.end(), id);
}

const std::vector<CObjectID>& SortedIdList::Ids()
{
    Normalize();
    return m_ids;
}

void SortedIdList::Normalize()
{
    if (!m_unsorted)
        return;
    // Ids read in key order are sorted already; checking is cheaper than sorting again.
    if (!std::is_sorted(m_ids.begin(), m_ids.end()))
        std::sort(m_ids.begin(), m_ids.end());
    // Only exact twins go; "7" and "007" are equivalent in order but both stay.
    m_ids.erase(std::unique(m_ids.begin(), m_ids.end()), m_ids.end());
    m_unsorted = false;
}

template <typename Key, typename KeyLess>
bool BasicRelationIndex<Key, KeyLess>::IsLoaded(const Key& key) const
{
    return m_forward.find(key) != m_forward.end();
}

template <typename Key, typename KeyLess>
const IdSet& BasicRelationIndex<Key, KeyLess>::Get(const Key& key) const
{
    static const IdSet empty;
    const auto found = m_forward.find(key);
    return found == m_forward.end() ? empty : found->second;
}

template <typename Key, typename KeyLess>
void BasicRelationIndex<Key, KeyLess>::MarkLoaded(const Key& key)
{
    // Records that the key was asked about, even when no id follows; ids already under it are
    // kept.
    m_forward.try_emplace(key);
}

template <typename Key, typename KeyLess>
void BasicRelationIndex<Key, KeyLess>::Add(const Key& key, const CObjectID& id)
{
    // Creates the key's entry if there is none, which makes the key count as loaded with just this
    // id. When patching after a write, test IsLoaded first, or a partial answer hides the rest of
    // the ids.
    m_forward[key].insert(id);
    m_reverse[id].insert(key);
}

template <typename Key, typename KeyLess>
void BasicRelationIndex<Key, KeyLess>::Remove(const Key& key, const CObjectID& id)
{
    // The key stays loaded when its last id goes: an empty set is still a known answer.
    const auto forward = m_forward.find(key);
    if (forward == m_forward.end() || forward->second.erase(id) == 0)
        return;
    if (const auto reverse = m_reverse.find(id); reverse != m_reverse.end())
        reverse->second.erase(key);
}

template <typename Key, typename KeyLess>
void BasicRelationIndex<Key, KeyLess>::ForgetKey(const Key& key)
{
    const auto forward = m_forward.find(key);
    if (forward == m_forward.end())
        return;
    // The reverse links go first, because the loop walks the very set that the erase below
    // destroys.
    for (const CObjectID& id : forward->second) {
        if (const auto reverse = m_reverse.find(id); reverse != m_reverse.end())
            reverse->second.erase(key);
    }
    m_forward.erase(forward);
}

template <typename Key, typename KeyLess>
void BasicRelationIndex<Key, KeyLess>::ForgetId(const CObjectID& id)
{
    const auto reverse = m_reverse.find(id);
    if (reverse == m_reverse.end())
        return;
    // The reverse map names the keys that hold the id, so the other keys need no search.
    for (const Key& key : reverse->second) {
        if (const auto forward = m_forward.find(key); forward != m_forward.end())
            forward->second.erase(id);
    }
    m_reverse.erase(reverse);
}

template <typename Key, typename KeyLess>
void BasicRelationIndex<Key, KeyLess>::Clear()
{
    m_forward.clear();
    m_reverse.clear();
}

// The member templates are defined in this source file, so other sources can link only to the
// types instantiated here. Another key type needs a line here and its extern twin in the header.
template class BasicRelationIndex<CObjectID, std::less<CObjectID>>;
template class BasicRelationIndex<QString, NoCaseTextLess>;

bool IdOwnerIndex::IsLoaded(const CObjectID& id) const
{
    return m_forward.find(id) != m_forward.end();
}

const QString& IdOwnerIndex::Get(const CObjectID& id) const
{
    static const QString empty;
    const auto found = m_forward.find(id);
    return found == m_forward.end() ? empty : found->second;
}

void IdOwnerIndex::Set(const CObjectID& id, const QString& owner)
{
    // A second Set replaces the owner in the forward map, which alone answers Get.
    m_forward.insert_or_assign(id, owner);
    m_reverse[owner].insert(id);
}

void IdOwnerIndex::Forget(const CObjectID& id)
{
    const auto forward = m_forward.find(id);
    if (forward == m_forward.end())
        return;
    // Looks under the current owner only; the forward entry must still exist here, as it supplies
    // that owner.
    if (const auto reverse = m_reverse.find(forward->second); reverse != m_reverse.end())
        reverse->second.erase(id);
    m_forward.erase(forward);
}

void IdOwnerIndex::ForgetOwner(const QString& owner)
{
    const auto reverse = m_reverse.find(owner);
    if (reverse == m_reverse.end())
        return;
    // An id that has since moved elsewhere may still be listed here and is then unloaded too; that
    // costs one more query, not a wrong answer.
    for (const CObjectID& id : reverse->second)
        m_forward.erase(id);
    m_reverse.erase(reverse);
}

void IdOwnerIndex::Clear()
{
    m_forward.clear();
    m_reverse.clear();
}

bool TagSetIndex::IsLoaded(const CObjectID& id) const
{
    return m_forward.find(id) != m_forward.end();
}

const TagSet& TagSetIndex::Get(const CObjectID& id) const
{
    static const TagSet empty;
    const auto found = m_forward.find(id);
    return found == m_forward.end() ? empty : found->second;
}

// Matches the whole set: {"a"} does not find an object tagged {"a","b"}. Only objects that were
// loaded through Set are seen.
const IdSet& TagSetIndex::IdsWith(const TagSet& tags) const
{
    static const IdSet empty;
    const auto found = m_reverse.find(tags);
    return found == m_reverse.end() ? empty : found->second;
}

void TagSetIndex::Set(const CObjectID& id, const TagSet& tags)
{
    // Needed before the insert: emplace would keep an old entry, and the former tag set would go
    // on listing the id. The tags must not be the reference Get returned for this id, since Forget
    // destroys that set.
    Forget(id);
    m_forward.emplace(id, tags);
    m_reverse[tags].insert(id);
}

void TagSetIndex::Forget(const CObjectID& id)
{
    const auto forward = m_forward.find(id);
    if (forward == m_forward.end())
        return;
    if (const auto reverse = m_reverse.find(forward->second); reverse != m_reverse.end()) {
        reverse->second.erase(id);
        if (reverse->second.empty())
            m_reverse.erase(reverse);
    }
    m_forward.erase(forward);
}

void TagSetIndex::Clear()
{
    m_forward.clear();
    m_reverse.clear();
}

bool UniqueValueIndex::IsStale(int kind) const
{
    // A kind never filled counts as stale.
    const auto found = m_kinds.find(kind);
    return found == m_kinds.end() || found->second.Stale;
}

UniqueValueIndex::Values& UniqueValueIndex::Fill(int kind)
{
    // The kind is fresh from here on, before the caller has put anything in. A caller whose
    // reading fails midway must call Reset, or the partial values pass for the full answer.
    Entry& entry = m_kinds[kind];
    entry.Map.clear();
    entry.Stale = false;
    return entry.Map;
}

const UniqueValueIndex::Values& UniqueValueIndex::Get(int kind) const
{
    static const Values empty;
    const auto found = m_kinds.find(kind);
    return found == m_kinds.end() ? empty : found->second.Map;
}

std::vector<CObjectID> UniqueValueIndex::Find(int kind, const QString& value) const
{
    const auto [first, last] = Get(kind).equal_range(value);
    // The set puts the ids in order and drops repeats, such as one id filed under both "AB" and
    // "ab".
    IdSet found;
    for (auto entry = first; entry != last; ++entry)
        found.insert(entry->second);
    return std::vector<CObjectID>(found.begin(), found.end());
}

void UniqueValueIndex::Reset(int kind)
{
    m_kinds.erase(kind);
}

void UniqueValueIndex::Clear()
{
    m_kinds.clear();
}
