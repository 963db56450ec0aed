#include "foundation/records/matchtable.h"

#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"
#include "foundation/records/indexonce.h"
#include "foundation/records/keyedruns.h"

#include <unordered_map>
#include <utility>

// The check form names the code and this file.
#define MATCH_TABLE_FAIL(hr) throw CMyException(hr, #hr, __FILE__, __LINE__)

namespace {

constexpr std::uint16_t kSchema = 0x0100;

bool SameText(const CObjectID& left, const CObjectID& right)
{
    return static_cast<const QString&>(left) == static_cast<const QString&>(right);
}

bool CarriesObject(std::int32_t kind)
{
    return kind == MatchRecord::kFolder || kind == MatchRecord::kSubject || kind == MatchRecord::kFamily;
}

void ReadSchema(Archive& archive, int line)
{
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(__FILE__, line);
}

// Takes out of an index the element of the key that designates the record.
template <typename Index, typename Key, typename Position>
void EraseElement(Index& index, const Key& key, Position entry)
{
    auto [it, end] = index.equal_range(key);
    for (; it != end; ++it) {
        if (it->second == entry) {
            index.erase(it);
            return;
        }
    }
}

// The first element of the key's run whose key is the same text.
template <typename Index, typename Text>
auto FindExact(Index& index, const typename Index::key_type& key, Text textOf)
{
    auto [it, end] = index.equal_range(key);
    for (; it != end; ++it) {
        if (SameText(textOf(it->first), textOf(key)))
            return it;
    }
    return index.end();
}

} // namespace

const MatchRecord& CMatchTable::Iterator::GetEntry() const
{
    if (!m_valid)
        MATCH_TABLE_FAIL(E_HANDLE);
    switch (m_kind) {
    case ListOrder:
    case TargetOrder:
    case NumberOrder:
        return *m_entry;
    default:
        MATCH_TABLE_FAIL(E_UNEXPECTED);
    }
}

CMatchTable::CMatchTable(const CMatchTable& other)
{
    Assign(other);
}

CMatchTable& CMatchTable::operator=(const CMatchTable& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

void CMatchTable::Index(Position entry) const
{
    IndexImage(entry);
    if (!entry->ObjectID.isEmpty())
        IndexTarget(entry);
    // Numbers mostly arrive past the last one: the hint makes that constant time, and a lower
    // number still goes after its equals.
    if (entry->ImageNumber != 0)
        m_byNumber.emplace_hint(m_byNumber.end(), entry->ImageNumber, entry);
}

void CMatchTable::EnsureIndexed() const
{
    IndexOnce(m_indexed, m_entries, [this](Position entry) { Index(entry); }, [this] { ClearIndexes(); });
}

void CMatchTable::ClearIndexes() const
{
    m_byImage.clear();
    m_byTarget.clear();
    m_targetElements.clear();
    m_targetGap.Set(std::nullopt);
    m_byNumber.clear();
}

void CMatchTable::IndexImage(Position entry) const
{
    m_byImage[entry->MatchID].push_back(entry);
}

void CMatchTable::UnindexImage(Position entry)
{
    EraseFromRun(m_byImage, entry->MatchID, entry);
}

void CMatchTable::Unindex(Position entry)
{
    UnindexImage(entry);
    if (!entry->ObjectID.isEmpty())
        UnindexTarget(*entry);
    if (entry->ImageNumber != 0)
        EraseElement(m_byNumber, entry->ImageNumber, entry);
}

bool CMatchTable::IsPlaceAfterRun(TargetIndex::iterator place, const TargetKey& key) const
{
    const TargetLess less;
    return (place == m_byTarget.end() || less(key, place->first))
        && (place == m_byTarget.begin() || !less(key, std::prev(place)->first));
}

void CMatchTable::IndexTarget(Position entry) const
{
    const TargetKey key{entry->Kind, entry->ObjectID};
    // A place serves only when it is exactly the one after the key's last record, which is
    // where the index would put the record anyway. The gap a shift left is one such; so,
    // mostly, is the place after the record before it in the list: a subject's photographs
    // lie side by side, so a table read or built in list order enters runs of one target,
    // which then need no search each.
    std::optional<TargetIndex::iterator> place;
    if (const auto& gap = m_targetGap.At(); gap && IsPlaceAfterRun(*gap, key)) {
        place = gap;
    } else if (entry != m_entries.begin()) {
        if (const auto before = m_targetElements.find(&*std::prev(entry)); before != m_targetElements.end()
            && IsPlaceAfterRun(std::next(before->second), key))
            place = std::next(before->second);
    }
    const auto element = place ? m_byTarget.emplace_hint(*place, key, entry) : m_byTarget.emplace(key, entry);
    m_targetElements.insert_or_assign(&*entry, element);
}

void CMatchTable::UnindexTarget(const MatchRecord& entry)
{
    const auto found = m_targetElements.find(&entry);
    EraseTargetElement(found->second);
    m_targetElements.erase(found);
}

void CMatchTable::EraseTargetElement(TargetIndex::iterator element)
{
    const auto next = m_byTarget.erase(element);
    // The end of the index is no place to keep: it does not move with the table.
    m_targetGap.Set(next == m_byTarget.end() ? std::nullopt : std::optional(next));
}

bool CMatchTable::Locate(const CObjectID& matchId, Position& at) const
{
    EnsureIndexed();
    const auto found = m_byImage.find(matchId);
    if (found == m_byImage.end())
        return false;
    at = found->second.front();
    return true;
}

CMatchTable::Iterator CMatchTable::ListIterator(Position entry)
{
    Iterator it;
    it.m_kind = Iterator::ListOrder;
    it.m_valid = entry != m_entries.end();
    it.m_entry = entry;
    return it;
}

void CMatchTable::Append(MatchRecord entry)
{
    const Position added = m_entries.insert(m_entries.end(), std::move(entry));
    // Appended to a table without lookups yet, the record is entered with the others when
    // they are made: that is the place entering it now would give it.
    if (m_indexed)
        Index(added);
    m_modified = true;
}

void CMatchTable::Insert(const Iterator& before, const MatchRecord& entry)
{
    if (!before.m_valid)
        MATCH_TABLE_FAIL(E_INVALIDARG);
    EnsureIndexed();
    Index(m_entries.insert(before.m_entry, entry));
    m_modified = true;
}

void CMatchTable::Update(const CObjectID& matchId, const MatchRecord& entry)
{
    Position at;
    if (!Locate(matchId, at))
        MATCH_TABLE_FAIL(E_INVALIDARG);
    Update(ListIterator(at), entry);
}

void CMatchTable::Update(const Iterator& at, const MatchRecord& entry)
{
    if (!at.m_valid)
        MATCH_TABLE_FAIL(E_INVALIDARG);
    EnsureIndexed();
    const Position e = at.m_entry;
    // A record leaves an index only for a key it no longer has; a key it keeps keeps its
    // place among the records of that key. A change of kind alone is a new target too.
    const bool imageChanged = !SameText(e->MatchID, entry.MatchID);
    const bool targetChanged = e->Kind != entry.Kind || !SameText(e->ObjectID, entry.ObjectID);
    const bool numberChanged = e->ImageNumber != entry.ImageNumber;
    if (imageChanged)
        UnindexImage(e);
    // The old target's element goes only once the new one is in, so that the gap the last
    // change left is still there to take it.
    std::optional<TargetIndex::iterator> oldTarget;
    if (targetChanged && !e->ObjectID.isEmpty())
        oldTarget = m_targetElements.at(&*e);
    if (numberChanged && e->ImageNumber != 0)
        EraseElement(m_byNumber, e->ImageNumber, e);
    *e = entry;
    if (imageChanged)
        IndexImage(e);
    if (targetChanged && !e->ObjectID.isEmpty())
        IndexTarget(e);
    else if (oldTarget)
        m_targetElements.erase(&*e);
    if (oldTarget)
        EraseTargetElement(*oldTarget);
    if (numberChanged && e->ImageNumber != 0)
        m_byNumber.emplace(e->ImageNumber, e);
    m_modified = true;
}

void CMatchTable::Remove(const CObjectID& matchId)
{
    Position at;
    if (!Locate(matchId, at))
        MATCH_TABLE_FAIL(E_INVALIDARG);
    RemoveEntry(ListIterator(at));
}

CMatchTable::Iterator CMatchTable::RemoveEntry(const Iterator& at)
{
    if (!at.m_valid)
        return End();
    EnsureIndexed();
    Unindex(at.m_entry);
    m_modified = true;
    return ListIterator(m_entries.erase(at.m_entry));
}

bool CMatchTable::Contains(const CObjectID& matchId) const
{
    Position at;
    return Locate(matchId, at);
}

const MatchRecord& CMatchTable::GetEntry(const CObjectID& matchId) const
{
    Position at;
    if (!Locate(matchId, at))
        MATCH_TABLE_FAIL(E_INVALIDARG);
    return *at;
}

void CMatchTable::Clear()
{
    ClearIndexes();
    m_indexed = true;
    m_entries.clear();
    m_locked = false;
    m_modified = true;
}

void CMatchTable::Assign(const CMatchTable& other)
{
    // A table without lookups yet hands on its records only: the copy makes them alike.
    if (!other.m_indexed) {
        m_entries = other.m_entries;
        ClearIndexes();
        m_indexed = false;
        m_locked = other.m_locked;
        m_modified = other.m_modified;
        return;
    }
    // The indexes keep their own order (of indexing), which may differ from the list's,
    // so each is copied element by element onto the new records.
    List entries = other.m_entries;
    std::unordered_map<const MatchRecord*, Position> moved;
    auto to = entries.begin();
    for (auto from = other.m_entries.begin(); from != other.m_entries.end(); ++from, ++to)
        moved.emplace(&*from, to);
    ImageIndex byImage = other.m_byImage;
    for (auto& [id, records] : byImage) {
        for (Position& entry : records)
            entry = moved.at(&*entry);
    }
    TargetIndex byTarget;
    TargetElements targetElements;
    for (const auto& [key, entry] : other.m_byTarget) {
        const Position copy = moved.at(&*entry);
        targetElements.emplace(&*copy, byTarget.emplace_hint(byTarget.end(), key, copy));
    }
    NumberIndex byNumber;
    for (const auto& [key, entry] : other.m_byNumber)
        byNumber.emplace_hint(byNumber.end(), key, moved.at(&*entry));

    m_entries = std::move(entries);
    m_byImage = std::move(byImage);
    m_byTarget = std::move(byTarget);
    m_targetElements = std::move(targetElements);
    m_targetGap.Set(std::nullopt);
    m_byNumber = std::move(byNumber);
    m_indexed = true;
    m_locked = other.m_locked;
    m_modified = other.m_modified;
}

CMatchTable::Iterator CMatchTable::Begin()
{
    return ListIterator(m_entries.begin());
}

CMatchTable::Iterator CMatchTable::End()
{
    return ListIterator(m_entries.end());
}

CMatchTable::Iterator CMatchTable::Find(const CObjectID& matchId)
{
    Position at;
    return Locate(matchId, at) ? ListIterator(at) : End();
}

CMatchTable::Iterator CMatchTable::FindObject(std::int32_t kind, const CObjectID& object)
{
    EnsureIndexed();
    Iterator it;
    it.m_kind = Iterator::TargetOrder;
    const auto found = FindExact(m_byTarget, TargetKey{kind, object},
                                 [](const TargetKey& key) -> const CObjectID& { return key.object; });
    if (found == m_byTarget.end())
        return it;
    it.m_valid = true;
    it.m_target = found;
    it.m_entry = found->second;
    return it;
}

CMatchTable::Iterator CMatchTable::FindNumber(std::int32_t number)
{
    Iterator it;
    it.m_kind = Iterator::NumberOrder;
    EnsureIndexed();
    // The record found for a number is the first of its run.
    const auto found = m_byNumber.lower_bound(number);
    if (number == 0 || found == m_byNumber.end() || found->first != number)
        return it;
    it.m_number = found;
    it.m_entry = found->second;
    it.m_valid = true;
    return it;
}

CMatchTable::Iterator CMatchTable::LowerBoundNumber(std::int32_t number)
{
    EnsureIndexed();
    const auto found = m_byNumber.lower_bound(number);
    return found == m_byNumber.end() ? End() : ListIterator(found->second);
}

CMatchTable::Iterator CMatchTable::Next(const Iterator& at)
{
    Iterator next = at;
    switch (at.m_kind) {
    case Iterator::ListOrder:
        if (at.m_valid)
            next = ListIterator(std::next(at.m_entry));
        return next;
    case Iterator::TargetOrder:
        if (at.m_valid) {
            next.m_target = std::next(at.m_target);
            next.m_valid = next.m_target != m_byTarget.end();
            if (next.m_valid)
                next.m_entry = next.m_target->second;
        }
        return next;
    case Iterator::NumberOrder:
        if (at.m_valid) {
            next.m_number = m_byNumber.upper_bound(at.m_number->first);
            next.m_valid = next.m_number != m_byNumber.end();
            if (next.m_valid)
                next.m_entry = next.m_number->second;
        }
        return next;
    default:
        MATCH_TABLE_FAIL(E_UNEXPECTED);
    }
}

CMatchTable::Iterator CMatchTable::Prev(const Iterator& at)
{
    Iterator prev = at;
    switch (at.m_kind) {
    case Iterator::ListOrder: {
        const Position from = at.m_valid ? at.m_entry : m_entries.end();
        prev.m_valid = from != m_entries.begin();
        if (prev.m_valid)
            prev.m_entry = std::prev(from);
        return prev;
    }
    case Iterator::TargetOrder: {
        EnsureIndexed();
        const auto from = at.m_valid ? at.m_target : m_byTarget.end();
        prev.m_valid = from != m_byTarget.begin();
        if (prev.m_valid) {
            prev.m_target = std::prev(from);
            prev.m_entry = prev.m_target->second;
        }
        return prev;
    }
    case Iterator::NumberOrder: {
        EnsureIndexed();
        const auto from = at.m_valid ? at.m_number : m_byNumber.end();
        prev.m_valid = from != m_byNumber.begin();
        if (prev.m_valid) {
            prev.m_number = m_byNumber.lower_bound(std::prev(from)->first);
            prev.m_entry = prev.m_number->second;
        }
        return prev;
    }
    default:
        MATCH_TABLE_FAIL(E_UNEXPECTED);
    }
}

void CMatchTable::SetLocked(bool locked)
{
    m_locked = locked;
    m_modified = true;
}

void CMatchTable::Read(Archive& archive)
{
    ReadSchema(archive, __LINE__);
    Clear();
    // The lookups wait for their first use: opening a job reads tens of thousands of
    // matches that most sessions never look up all.
    m_indexed = false;
    std::uint8_t locked = 0;
    archive.Read8(locked);
    m_locked = locked != 0;
    std::int32_t count = 0;
    archive.Read32(count);
    for (std::int32_t i = 0; i < count; ++i) {
        MatchRecord entry;
        ReadSchema(archive, __LINE__);
        CObjectID::Read(archive, entry.MatchID);
        archive.Read32(entry.ImageNumber);
        ReadSchema(archive, __LINE__);
        archive.Read32(entry.Kind);
        if (CarriesObject(entry.Kind))
            CObjectID::Read(archive, entry.ObjectID);
        archive.ReadString(entry.Text);
        archive.Read32(entry.Flags);
        archive.ReadString(entry.Poses);
        Append(std::move(entry));
    }
}

void CMatchTable::Write(Archive& archive) const
{
    archive.WriteWord(kSchema);
    archive.Write8(static_cast<std::uint8_t>(m_locked ? 1 : 0));
    archive.Write32(static_cast<std::uint32_t>(m_entries.size()));
    for (const MatchRecord& entry : m_entries) {
        archive.WriteWord(kSchema);
        CObjectID::Write(archive, entry.MatchID);
        archive.Write32(entry.ImageNumber);
        archive.WriteWord(kSchema);
        archive.Write32(entry.Kind);
        if (CarriesObject(entry.Kind))
            CObjectID::Write(archive, entry.ObjectID);
        archive.WriteString(entry.Text);
        archive.Write32(entry.Flags);
        archive.WriteString(entry.Poses);
    }
}
