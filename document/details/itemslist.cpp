/*
 * Keeps a job's subjects in a linked list, with indexes that hold positions in that list. Add,
 * Remove and the setters change the record and its index entries together, while the look-ups go
 * through the indexes. The id index is kept from the start; the label, key and global id indexes
 * come into being with the first call that needs them, and m_textsIndexed tells whether they
 * exist. Positions stay valid while other records come and go, so a record's entries must be taken
 * out before the record itself is erased.
 */
#include "document/details/itemslist.h"

#include "foundation/records/indexonce.h"

#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"
#include "oleauto/variantvalue.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

// The check form names the code and this file.
#define ITEMS_LIST_FAIL(hr) throw CMyException(hr, #hr, __FILE__, __LINE__)

namespace {

// Only the high byte, the version, is compared on reading; the low byte is ignored.
constexpr std::uint16_t kSchema = 0x0100;

// Takes out of an index the element of the key that designates the record, and only that
// one: another record with an equal key keeps its entry.
template <typename Index, typename Key, typename Position>
void EraseElement(Index& index, const Key& key, Position record)
{
    // Records sharing a key form one range, so the position, not the key, decides which entry
    // goes.
    auto [it, end] = index.equal_range(key);
    for (; it != end; ++it) {
        if (it->second == record) {
            index.erase(it);
            return;
        }
    }
}

// The first element of the key, the one indexed first (find may give any of them).
template <typename Index, typename Key>
auto FindFirst(const Index& index, const Key& key)
{
    // lower_bound stops at the first element not less than the key, which may belong to a later
    // key: looking for "b" among "a" and "c" stops at "c". The second comparison turns that into
    // "not found".
    const auto it = index.lower_bound(key);
    return it != index.end() && !index.key_comp()(key, it->first) ? it : index.end();
}

// Gives the record a new text in one of its text fields and moves its index entry along:
// only a non-empty text is indexed.
template <typename Index, typename Position>
void ChangeIndexedText(Index& index, QString& field, const QString& text, Position record)
{
    // The old entry is looked up by the text still in the field, so this has to come before the
    // assignment.
    if (!field.isEmpty())
        EraseElement(index, field, record);
    field = text;
    if (!text.isEmpty())
        index.emplace(text, record);
}

template <typename Index, typename Key>
CObjectID FirstId(const Index& index, const Key& key)
{
    const auto it = FindFirst(index, key);
    return it != index.end() ? it->second->SubjectID : CObjectID();
}

} // namespace

CItemRecord& CItemsList::Iterator::GetRecord() const
{
    // Begin on an empty list and Next past the last record give an iterator that fails here
    // instead of reading beyond the end.
    if (!m_valid)
        ITEMS_LIST_FAIL(E_HANDLE);
    switch (m_kind) {
    case ListOrder:
        return *m_entry;
    case LabelOrder:
        return *m_label->second;
    default:
        ITEMS_LIST_FAIL(E_UNEXPECTED);
    }
}

void CItemsList::Add(CItemRecord record)
{
    const Position added = m_records.insert(m_records.end(), std::move(record));
    // try_emplace leaves an existing entry alone, so First stays at the earliest record and only
    // Count grows, from 1 to 2 for the first repeat.
    IdEntry& entry = m_byId.try_emplace(HashedObjectID(added->SubjectID), IdEntry{added}).first->second;
    ++entry.Count;
    // Before the text indexes exist there is nothing to maintain; the record is picked up when
    // they are made.
    if (m_textsIndexed)
        IndexTexts(added);
    if (added->RetouchPending)
        m_retouch.insert(added->SubjectID);
    m_modified = true;
}

void CItemsList::Remove(const CObjectID& id)
{
    const auto entry = m_byId.find(id);
    if (entry == m_byId.end())
        ITEMS_LIST_FAIL(E_INVALIDARG);
    const Position record = entry->second.First;
    // The id and the flag are copied because the record is gone when they are needed below. The
    // caller's id may itself be a reference into that record.
    const CObjectID recordId = record->SubjectID;
    const bool pending = record->RetouchPending;
    // Unindex reads the record's texts and walks on from its position, so it must run before the
    // erase.
    Unindex(entry);
    m_records.erase(record);
    // The set holds an id once however many records share it, so it is dropped only when no
    // remaining record of that id is pending.
    if (pending && !OtherRetouchPending(recordId))
        m_retouch.erase(recordId);
    m_modified = true;
}

bool CItemsList::Contains(const CObjectID& id) const
{
    return m_byId.contains(id);
}

CItemRecord& CItemsList::Get(const CObjectID& id)
{
    return *Locate(id);
}

const CItemRecord& CItemsList::Get(const CObjectID& id) const
{
    return *Locate(id);
}

void CItemsList::SetKey(const CObjectID& id, const QString& key)
{
    const Position record = Locate(id);
    // The indexes are made while the record still has its old key, so that ChangeIndexedText finds
    // the entry it has to move. SetLabelText follows the same order.
    EnsureTextsIndexed();
    ChangeIndexedText(m_byKey, record->SubjectKey, key, record);
    m_modified = true;
}

void CItemsList::SetLabelText(const CObjectID& id, const QString& label)
{
    const Position record = Locate(id);
    EnsureTextsIndexed();
    ChangeIndexedText(m_byLabel, record->Label, label, record);
    m_modified = true;
}

void CItemsList::SetRetouchPending(const CObjectID& id, bool pending)
{
    const Position record = Locate(id);
    record->RetouchPending = pending;
    if (pending)
        m_retouch.insert(record->SubjectID);
    else
        m_retouch.erase(record->SubjectID);
    m_modified = true;
}

void CItemsList::SetDetailValue(const CObjectID& id, const CObjectID& field, const oleauto::Variant& value)
{
    const Position record = Locate(id);
    if (value.vt() == VT_EMPTY)
        record->Details.RemoveValue(field);
    else
        record->Details.SetValue(field, value);
    m_modified = true;
}

void CItemsList::SetDetails(const CObjectID& id, const DetailValues& values)
{
    Locate(id)->Details = values;
    m_modified = true;
}

void CItemsList::SetNumber(const CObjectID& id, std::int32_t value)
{
    // Only the low byte counts: 1 and -1 turn the flag on, 0 and 256 turn it off.
    Locate(id)->Flag = (value & 0xFF) != 0;
    m_modified = true;
}

std::vector<CObjectID> CItemsList::FindByLabel(const QString& label) const
{
    std::vector<CObjectID> ids;
    if (label.isEmpty())
        return ids;
    EnsureTextsIndexed();
    // Equal labels keep the order in which they were indexed, and a label changed later goes to
    // the end of its group.
    auto [it, end] = m_byLabel.equal_range(label);
    for (; it != end; ++it)
        ids.push_back(it->second->SubjectID);
    return ids;
}

CObjectID CItemsList::FindByKey(const QString& key) const
{
    if (key.isEmpty())
        return CObjectID();
    EnsureTextsIndexed();
    return FirstId(m_byKey, key);
}

CObjectID CItemsList::FindByGid(const std::string& gid) const
{
    if (gid.empty())
        return CObjectID();
    EnsureTextsIndexed();
    return FirstId(m_byGid, gid);
}

std::vector<CObjectID> CItemsList::GetRetouchPending() const
{
    return std::vector<CObjectID>(m_retouch.begin(), m_retouch.end());
}

CItemsList::Iterator CItemsList::Begin(int kind)
{
    // A new iterator starts out invalid and becomes valid only if the chosen order has a first
    // element.
    Iterator it;
    it.m_kind = kind;
    switch (kind) {
    case Iterator::ListOrder:
        it.m_entry = m_records.begin();
        it.m_valid = it.m_entry != m_records.end();
        break;
    case Iterator::LabelOrder:
        EnsureTextsIndexed();
        it.m_label = m_byLabel.begin();
        it.m_valid = it.m_label != m_byLabel.end();
        break;
    default:
        ITEMS_LIST_FAIL(E_INVALIDARG);
    }
    return it;
}

CItemsList::Iterator CItemsList::Next(const Iterator& at)
{
    // Works on a copy, so the caller's iterator stays where it was. Stepping from an iterator that
    // is no longer valid returns another invalid one. To remove records during a walk, take the
    // next iterator before removing the current record, because an erased position cannot be
    // advanced.
    Iterator it = at;
    switch (at.m_kind) {
    case Iterator::ListOrder:
        if (it.m_valid)
            it.m_valid = ++it.m_entry != m_records.end();
        break;
    case Iterator::LabelOrder:
        if (it.m_valid)
            it.m_valid = ++it.m_label != m_byLabel.end();
        break;
    default:
        ITEMS_LIST_FAIL(E_INVALIDARG);
    }
    return it;
}

void CItemsList::Clear()
{
    // The indexes hold positions in m_records, so they are emptied before the records they point
    // to.
    m_byId.clear();
    ClearTexts();
    m_textsIndexed = false;
    m_retouch.clear();
    m_records.clear();
    m_modified = false;
}

void CItemsList::Read(Archive& archive)
{
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(__FILE__, __LINE__);
    // Comes after the schema check, so an archive of another version leaves the present content
    // alone. Clear also resets the modified flag, which the first Add sets again.
    Clear();
    std::int32_t count = 0;
    archive.Read32(count);
    // A damaged count must not claim the memory it names: the records run out first.
    constexpr std::int32_t kReserveAtMost = 1 << 16;
    // A count of 2,000,000 reserves room for 65,536 entries and the index grows from there; a
    // count of -5 reserves none, and the loop does not run.
    m_byId.reserve(static_cast<std::size_t>(std::clamp(count, 0, kReserveAtMost)));
    for (std::int32_t i = 0; i < count; ++i) {
        CItemRecord record;
        CItemRecord::Read(archive, record);
        Add(std::move(record));
    }
}

void CItemsList::Write(Archive& archive) const
{
    archive.WriteWord(kSchema);
    archive.Write32(static_cast<std::uint32_t>(m_records.size()));
    // The modified flag is left as it is, so resetting it after a save is up to the caller.
    for (const CItemRecord& record : m_records)
        CItemRecord::Write(archive, record);
}

CItemsList::Position CItemsList::Locate(const CObjectID& id) const
{
    const auto it = m_byId.find(id);
    if (it == m_byId.end())
        ITEMS_LIST_FAIL(E_INVALIDARG);
    return it->second.First;
}

CItemsList::Position CItemsList::NextOfId(Position record, const CObjectID& id)
{
    // The search starts behind the given record, which must therefore not be the end position.
    const CObjectIDEquivalent sameId;
    return std::find_if(std::next(record), m_records.end(),
                        [&](const CItemRecord& other) { return sameId(other.SubjectID, id); });
}

void CItemsList::Unindex(IdIndex::iterator entry)
{
    const Position record = entry->second.First;
    // With Count at 1 it drops to 0 and the list is not walked. With Count at 2 it drops to 1 and
    // the next record of the id takes over as First.
    const Position next = --entry->second.Count == 0 ? m_records.end() : NextOfId(record, entry->first.id);
    if (next == m_records.end())
        m_byId.erase(entry);
    else
        entry->second.First = next;
    if (!m_textsIndexed)
        return;
    // Empty texts were never indexed, so there is nothing to look for. The fields must still hold
    // the texts they were indexed under, which is why label and key are to be changed through the
    // setters.
    if (!record->Label.isEmpty())
        EraseElement(m_byLabel, record->Label, record);
    if (!record->SubjectGID.empty())
        EraseElement(m_byGid, record->SubjectGID, record);
    if (!record->SubjectKey.isEmpty())
        EraseElement(m_byKey, record->SubjectKey, record);
}

void CItemsList::EnsureTextsIndexed() const
{
    IndexOnce(m_textsIndexed, m_records, [this](Position record) { IndexTexts(record); }, [this] { ClearTexts(); });
}

void CItemsList::ClearTexts() const
{
    m_byLabel.clear();
    m_byKey.clear();
    m_byGid.clear();
}

void CItemsList::IndexTexts(Position record) const
{
    if (!record->Label.isEmpty())
        m_byLabel.emplace(record->Label, record);
    // GetObjectGid stores the derived id in the record, so a const look-up writes to the list's
    // records here.
    if (const std::string& gid = GetObjectGid(*record); !gid.empty())
        m_byGid.emplace(gid, record);
    if (!record->SubjectKey.isEmpty())
        m_byKey.emplace(record->SubjectKey, record);
}

bool CItemsList::OtherRetouchPending(const CObjectID& id)
{
    // Remove calls this after the record has left the list, so the entry, if there is one, leads
    // to the records that remain.
    const auto entry = m_byId.find(id);
    if (entry == m_byId.end())
        return false;
    for (Position record = entry->second.First; record != m_records.end(); record = NextOfId(record, id)) {
        if (record->RetouchPending)
            return true;
    }
    return false;
}
