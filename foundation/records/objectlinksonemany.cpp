#include "foundation/records/objectlinks.h"

#include "foundation/records/objectlinks_p.h"

#include <algorithm>
#include <utility>
#include <vector>

using objectlinks::FindExact;
using objectlinks::FindPair;

CObjectID CObjectLinksOneMany::GetOwner(const CObjectID& member) const
{
    const CObjectID* owner = m_owners.find(member);
    return owner ? *owner : CObjectID();
}

bool CObjectLinksOneMany::HasOwner(const CObjectID& member) const
{
    return m_owners.find(member) != nullptr;
}

void CObjectLinksOneMany::SetOwner(const CObjectID& member, const CObjectID& owner)
{
    if (CObjectID* old = m_owners.find(member)) {
        if (static_cast<const QString&>(*old) == owner)
            return;
        Unlink(member, *old);
        *old = owner;
    } else {
        m_owners.assign(member, owner);
    }
    // Many members share an owner (every image its background), so most go straight to the end.
    objectlinks::AppendPair(m_members, owner, member);
}

void CObjectLinksOneMany::RemoveMember(const CObjectID& member)
{
    const CObjectID* owner = m_owners.find(member);
    if (!owner)
        return;
    Unlink(member, *owner);
    m_owners.erase(member);
}

void CObjectLinksOneMany::RemoveOwner(const CObjectID& owner)
{
    // Pair by pair from the owner index. A member whose entry names another owner (a stream
    // that named it twice) keeps that entry: only this owner's pairs go.
    for (auto it = FindExact(m_members, owner); it != m_members.end(); it = FindExact(m_members, owner)) {
        const CObjectID member = it->second;
        m_members.erase(it);
        if (const CObjectID* entry = m_owners.find(member); entry && static_cast<const QString&>(*entry) == owner)
            m_owners.erase(member);
    }
}

void CObjectLinksOneMany::Unlink(const CObjectID& member, const CObjectID& owner)
{
    const auto it = FindPair(m_members, owner, member);
    if (it != m_members.end())
        m_members.erase(it);
}

std::vector<CObjectID> CObjectLinksOneMany::GetMembers(const CObjectID& owner) const
{
    return objectlinks::ValuesOf(m_members, owner);
}

std::vector<CObjectID> CObjectLinksOneMany::Owners() const
{
    return objectlinks::DistinctKeys(m_members);
}

void CObjectLinksOneMany::Clear()
{
    m_owners.clear();
    m_members.clear();
}

void CObjectLinksOneMany::Read(Archive& archive, CObjectLinksOneMany& table)
{
    // The owner index is filled once all pairs are read (or the reading fails), sorted in one
    // go: the pairs come in member order, so each would otherwise be a search of the index.
    std::vector<std::pair<CObjectID, CObjectID>> byOwner;
    const auto enterByOwner = [&table, &byOwner] {
        // Stable: the members of one owner stay in stream order, as entering each in turn keeps them.
        std::stable_sort(byOwner.begin(), byOwner.end(),
                         [](const auto& left, const auto& right) { return left.first < right.first; });
        for (auto& pair : byOwner)
            table.m_members.emplace_hint(table.m_members.end(), std::move(pair));
    };
    try {
        objectlinks::ReadPairs(
            archive, __FILE__, __LINE__, [&table] { table.Clear(); },
            [&table, &byOwner](const CObjectID& member, const CObjectID& owner) {
                table.m_owners.assign(member, owner);
                byOwner.emplace_back(owner, member);
            });
    } catch (...) {
        enterByOwner();
        throw;
    }
    enterByOwner();
}

void CObjectLinksOneMany::Write(Archive& archive, const CObjectLinksOneMany& table)
{
    std::vector<std::pair<CObjectID, CObjectID>> byMember;
    byMember.reserve(table.m_owners.size());
    table.m_owners.forEach([&byMember](const CObjectID& member, const CObjectID& owner) { byMember.emplace_back(member, owner); });
    std::sort(byMember.begin(), byMember.end(), [](const auto& left, const auto& right) { return left.first < right.first; });
    objectlinks::WritePairs(archive, byMember);
}
