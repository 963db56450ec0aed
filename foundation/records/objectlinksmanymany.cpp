#include "foundation/records/objectlinks.h"

#include "foundation/records/objectlinks_p.h"

#include <cstddef>

using objectlinks::FindPair;

void CObjectLinksManyMany::Link(const CObjectID& first, const CObjectID& second)
{
    if (!IsLinked(first, second))
        LinkAlways(first, second);
}

void CObjectLinksManyMany::LinkAlways(const CObjectID& first, const CObjectID& second)
{
    m_seconds.emplace(first, second);
    m_pendingFirsts.emplace_back(second, first);
}

bool CObjectLinksManyMany::IsLinked(const CObjectID& first, const CObjectID& second) const
{
    return FindPair(m_seconds, first, second) != m_seconds.end();
}

std::vector<CObjectID> CObjectLinksManyMany::GetSeconds(const CObjectID& first) const
{
    return objectlinks::ValuesOf(m_seconds, first);
}

std::vector<CObjectID> CObjectLinksManyMany::GetFirsts(const CObjectID& second) const
{
    EnterPendingFirsts();
    return objectlinks::ValuesOf(m_firsts, second);
}

void CObjectLinksManyMany::Unlink(const CObjectID& first, const CObjectID& second)
{
    if (const auto it = FindPair(m_seconds, first, second); it != m_seconds.end())
        m_seconds.erase(it);
    EnterPendingFirsts();
    if (const auto it = FindPair(m_firsts, second, first); it != m_firsts.end())
        m_firsts.erase(it);
}

void CObjectLinksManyMany::UnlinkAll(const CObjectID& first)
{
    for (const CObjectID& second : GetSeconds(first))
        Unlink(first, second);
}

void CObjectLinksManyMany::UnlinkAllSecond(const CObjectID& second)
{
    for (const CObjectID& first : GetFirsts(second))
        Unlink(first, second);
}

std::vector<CObjectID> CObjectLinksManyMany::Owners() const
{
    return objectlinks::DistinctKeys(m_seconds);
}

void CObjectLinksManyMany::ForEachPair(const std::function<void(const CObjectID&, const CObjectID&)>& visit) const
{
    for (const auto& [first, second] : m_seconds)
        visit(first, second);
}

void CObjectLinksManyMany::Clear()
{
    m_firsts.clear();
    m_pendingFirsts.clear();
    m_seconds.clear();
}

void CObjectLinksManyMany::EnterPendingFirsts() const
{
    std::size_t entered = 0;
    try {
        for (; entered < m_pendingFirsts.size(); ++entered)
            m_firsts.emplace(m_pendingFirsts[entered]);
    } catch (...) {
        // Out of memory part-way: what was entered is no longer waiting.
        m_pendingFirsts.erase(m_pendingFirsts.begin(), m_pendingFirsts.begin() + static_cast<std::ptrdiff_t>(entered));
        throw;
    }
    m_pendingFirsts.clear();
}

void CObjectLinksManyMany::Read(Archive& archive, CObjectLinksManyMany& table)
{
    objectlinks::ReadPairs(
        archive, __FILE__, __LINE__, [&table] { table.Clear(); },
        [&table](const CObjectID& first, const CObjectID& second) {
            objectlinks::AppendPair(table.m_seconds, first, second);
            table.m_pendingFirsts.emplace_back(second, first);
        });
}

void CObjectLinksManyMany::Write(Archive& archive, const CObjectLinksManyMany& table)
{
    objectlinks::WritePairs(archive, table.m_seconds);
}
