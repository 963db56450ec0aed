/*
 * Keeps graphic records in an ordered map and walks them with iterators that pair a map position
 * with a validity flag. Begin and Next build them through At, which sets the flag, and GetRecord
 * and Next test it before using the position.
 */
#include "foundation/graphicslist.h"

#include "foundation/keyedlist_p.h"
#include "foundation/myexception.h"

#include <tuple>

namespace {

// Ties references, so one lambda serves both filling a record and writing a const one.
constexpr auto FieldsOf = [](auto& record) { return std::tie(record.Name, record.Source, record.Value); };

} // namespace

void CGraphicsList::Iterator::GetRecord(CObjectID& id, GraphicRecord& record) const
{
    if (!m_valid)
        throw CMyException(E_HANDLE, "E_HANDLE", __FILE__, __LINE__);
    id = m_entry->first;
    record = m_entry->second;
}

const GraphicRecord& CGraphicsList::Get(const CObjectID& id) const
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", __FILE__, __LINE__);
    // The reference stays good until this entry is removed or the list is read again; Set on the
    // same id changes the record behind it.
    return it->second;
}

void CGraphicsList::Set(const CObjectID& id, const GraphicRecord& record)
{
    m_entries.insert_or_assign(id, record);
    m_changed = true;
}

void CGraphicsList::Remove(const CObjectID& id)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", __FILE__, __LINE__);
    // Erasing invalidates iterators at this entry only, so a walk that removes must call Next
    // before Remove.
    m_entries.erase(it);
    m_changed = true;
}

bool CGraphicsList::Contains(const CObjectID& id) const
{
    return m_entries.count(id) != 0;
}

CGraphicsList::Iterator CGraphicsList::Begin() const
{
    return At(m_entries.begin());
}

CGraphicsList::Iterator CGraphicsList::Next(const Iterator& at) const
{
    return at.m_valid ? At(std::next(at.m_entry)) : at;
}

CGraphicsList::Iterator CGraphicsList::At(Map::const_iterator entry) const
{
    Iterator it;
    it.m_valid = entry != m_entries.end();
    it.m_entry = entry;
    return it;
}

void CGraphicsList::Read(Archive& archive)
{
    keyedlist::Read(archive, m_entries, m_changed, FieldsOf, __FILE__, __LINE__, __LINE__);
}

void CGraphicsList::Write(Archive& archive) const
{
    keyedlist::Write(archive, m_entries, FieldsOf);
}
