/*
 * Stores mask records by id in an ordered map. Get and Remove throw on an unknown id before
 * anything changes, while Set accepts any id. A walk runs from Begin through GetRecord and Next
 * until the iterator is no longer valid.
 */
#include "foundation/masks.h"

#include "foundation/keyedlist_p.h"
#include "foundation/myexception.h"

#include <tuple>

namespace {

constexpr auto FieldsOf = [](auto& record) { return std::tie(record.Code, record.Text, record.Number); };

} // namespace

void CMasks::Iterator::GetRecord(CObjectID& id, MaskRecord& record) const
{
    if (!m_valid)
        throw CMyException(E_HANDLE, "E_HANDLE", __FILE__, __LINE__);
    id = m_entry->first;
    record = m_entry->second;
}

void CMasks::Set(const CObjectID& id, const MaskRecord& record)
{
    m_entries.insert_or_assign(id, record);
    // Set even when the new record equals the stored one.
    m_modified = true;
}

const MaskRecord& CMasks::Get(const CObjectID& id) const
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", __FILE__, __LINE__);
    return it->second;
}

void CMasks::Remove(const CObjectID& id)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", __FILE__, __LINE__);
    m_entries.erase(it);
    m_modified = true;
}

bool CMasks::Contains(const CObjectID& id) const
{
    return m_entries.count(id) != 0;
}

CMasks::Iterator CMasks::Begin() const
{
    return At(m_entries.begin());
}

CMasks::Iterator CMasks::Next(const Iterator& at) const
{
    // Advancing the end position would be undefined, so an iterator already past the end is
    // returned unchanged.
    return at.m_valid ? At(std::next(at.m_entry)) : at;
}

CMasks::Iterator CMasks::At(Map::const_iterator entry) const
{
    Iterator it;
    // The flag is fixed when the iterator is made; removing its entry later does not clear it.
    it.m_valid = entry != m_entries.end();
    it.m_entry = entry;
    return it;
}

void CMasks::Read(Archive& archive)
{
    keyedlist::Read(archive, m_entries, m_modified, FieldsOf, __FILE__, __LINE__, __LINE__);
}

void CMasks::Write(Archive& archive) const
{
    // Shares FieldsOf with Read, so a change to the field list reaches both directions.
    keyedlist::Write(archive, m_entries, FieldsOf);
}
