#include "foundation/records/objectlinks.h"

#include "foundation/records/objectlinks_p.h"

namespace {

// Removes the id's entry on one side and, on the other, its partner's entry when that
// still points back (after a Link that left an earlier partner, it may name another id).
void RemovePair(std::map<CObjectID, CObjectID>& side, std::map<CObjectID, CObjectID>& other, const CObjectID& id)
{
    const auto it = side.find(id);
    if (it == side.end())
        return;
    const CObjectID partner = it->second;
    side.erase(it);
    const auto back = other.find(partner);
    if (back != other.end() && static_cast<const QString&>(back->second) == id)
        other.erase(back);
}

} // namespace

void CObjectLinksOneOne::Link(const CObjectID& first, const CObjectID& second)
{
    m_seconds[first] = second;
    m_firsts[second] = first;
}

CObjectID CObjectLinksOneOne::GetFirst(const CObjectID& second) const
{
    const auto it = m_firsts.find(second);
    return it == m_firsts.end() ? CObjectID() : it->second;
}

CObjectID CObjectLinksOneOne::GetSecond(const CObjectID& first) const
{
    const auto it = m_seconds.find(first);
    return it == m_seconds.end() ? CObjectID() : it->second;
}

void CObjectLinksOneOne::RemoveFirst(const CObjectID& first)
{
    RemovePair(m_seconds, m_firsts, first);
}

void CObjectLinksOneOne::RemoveSecond(const CObjectID& second)
{
    RemovePair(m_firsts, m_seconds, second);
}

void CObjectLinksOneOne::Clear()
{
    m_seconds.clear();
    m_firsts.clear();
}

void CObjectLinksOneOne::Read(Archive& archive, CObjectLinksOneOne& table)
{
    objectlinks::ReadPairs(
        archive, __FILE__, __LINE__, [&table] { table.Clear(); },
        [&table](const CObjectID& first, const CObjectID& second) { table.Link(first, second); });
}

void CObjectLinksOneOne::Write(Archive& archive, const CObjectLinksOneOne& table)
{
    objectlinks::WritePairs(archive, table.m_seconds);
}
