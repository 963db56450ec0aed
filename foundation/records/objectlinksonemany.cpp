#include "foundation/records/objectlinks.h"

#include "foundation/records/objectlinks_p.h"

#include <algorithm>
#include <utility>
#include <vector>

using objectlinks::FindExact;

CObjectLinksOneMany::CObjectLinksOneMany(const CObjectLinksOneMany& other)
    : m_owners(other.m_owners)
    , m_members(other.m_members)
{
    RepointLinks(other);
}

CObjectLinksOneMany& CObjectLinksOneMany::operator=(const CObjectLinksOneMany& other)
{
    if (this != &other)
        *this = CObjectLinksOneMany(other);
    return *this;
}

void CObjectLinksOneMany::RepointLinks(const CObjectLinksOneMany& other)
{
    // The copy holds the same pairs in the same order, so the two are walked side by side. A
    // pair left behind by a stream that named its member twice may have no entry.
    auto copied = m_members.begin();
    for (auto original = other.m_members.begin(); original != other.m_members.end(); ++original, ++copied) {
        if (const auto entry = m_owners.find(copied->second); entry != m_owners.end() && entry->second.pair == original)
            entry->second.pair = copied;
    }
}

CObjectID CObjectLinksOneMany::GetOwner(const CObjectID& member) const
{
    const auto entry = m_owners.find(member);
    return entry != m_owners.end() ? entry->second.owner : CObjectID();
}

bool CObjectLinksOneMany::HasOwner(const CObjectID& member) const
{
    return m_owners.contains(member);
}

void CObjectLinksOneMany::SetOwner(const CObjectID& member, const CObjectID& owner)
{
    const auto [entry, added] = m_owners.try_emplace(HashedObjectID(member));
    Link& link = entry->second;
    if (!added) {
        if (static_cast<const QString&>(link.owner) == owner)
            return;
        m_members.erase(link.pair);
    }
    link.owner = owner;
    // Many members share an owner (every image its background), so most go straight to the end.
    link.pair = objectlinks::AppendPair(m_members, owner, member);
}

void CObjectLinksOneMany::RemoveMember(const CObjectID& member)
{
    const auto entry = m_owners.find(member);
    if (entry == m_owners.end())
        return;
    m_members.erase(entry->second.pair);
    m_owners.erase(entry);
}

void CObjectLinksOneMany::RemoveOwner(const CObjectID& owner)
{
    // Pair by pair from the owner index. A member whose entry names another owner (a stream
    // that named it twice) keeps that entry: only this owner's pairs go.
    for (auto it = FindExact(m_members, owner); it != m_members.end(); it = FindExact(m_members, owner)) {
        if (const auto entry = m_owners.find(it->second); entry != m_owners.end() && entry->second.pair == it)
            m_owners.erase(entry);
        m_members.erase(it);
    }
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
        for (auto& pair : byOwner) {
            const auto element = table.m_members.emplace_hint(table.m_members.end(), std::move(pair));
            // The entry names the member's last owner in the stream; a pair of an owner named
            // before stays in the index without an entry pointing at it.
            Link& link = table.m_owners.find(element->second)->second;
            if (static_cast<const QString&>(link.owner) == element->first)
                link.pair = element;
        }
    };
    try {
        objectlinks::ReadPairs(
            archive, __FILE__, __LINE__, [&table] { table.Clear(); },
            [&table, &byOwner](const CObjectID& member, const CObjectID& owner) {
                table.m_owners[HashedObjectID(member)].owner = owner;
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
    for (const auto& [member, link] : table.m_owners)
        byMember.emplace_back(member.id, link.owner);
    std::sort(byMember.begin(), byMember.end(), [](const auto& left, const auto& right) { return left.first < right.first; });
    objectlinks::WritePairs(archive, byMember);
}
