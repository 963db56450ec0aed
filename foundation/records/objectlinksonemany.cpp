#include "foundation/records/objectlinks.h"

#include "foundation/records/objectlinks_p.h"

#include <algorithm>
#include <utility>
#include <vector>

CObjectID CObjectLinksOneMany::GetOwner(const CObjectID& member) const
{
    const auto entry = m_owners.find(member);
    return entry != m_owners.end() ? entry->second.owner : CObjectID();
}

bool CObjectLinksOneMany::HasOwner(const CObjectID& member) const
{
    return m_owners.contains(member);
}

std::uint32_t CObjectLinksOneMany::Append(const CObjectID& owner, const CObjectID& member)
{
    std::vector<Slot>& pairs = m_runs[owner].pairs;
    pairs.push_back(Slot{member, ++m_made, false});
    return static_cast<std::uint32_t>(pairs.size() - 1);
}

void CObjectLinksOneMany::Leave(const Link& link)
{
    const auto found = m_runs.find(link.owner);
    Run& run = found->second;
    Slot& slot = run.pairs[link.slot];
    slot.gone = true;
    slot.member = CObjectID();
    ++run.gone;
    // Members mostly leave from the end (the last given a background is the first cleared).
    while (!run.pairs.empty() && run.pairs.back().gone) {
        run.pairs.pop_back();
        --run.gone;
    }
    if (run.pairs.empty())
        m_runs.erase(found);
    else if (run.gone * 2 > run.pairs.size())
        Pack(found->first, run);
}

bool CObjectLinksOneMany::PointsAt(const Link& link, const CObjectID& owner, std::size_t slot)
{
    return link.slot == slot && static_cast<const QString&>(link.owner) == owner;
}

void CObjectLinksOneMany::Pack(const CObjectID& owner, Run& run)
{
    std::size_t kept = 0;
    for (std::size_t at = 0; at < run.pairs.size(); ++at) {
        Slot& slot = run.pairs[at];
        if (slot.gone)
            continue;
        // A pair left behind by a stream that named its member twice has no entry pointing at it.
        if (const auto entry = m_owners.find(slot.member); entry != m_owners.end() && PointsAt(entry->second, owner, at))
            entry->second.slot = static_cast<std::uint32_t>(kept);
        if (kept != at)
            run.pairs[kept] = std::move(slot);
        ++kept;
    }
    run.pairs.resize(kept);
    run.gone = 0;
}

void CObjectLinksOneMany::SetOwner(const CObjectID& member, const CObjectID& owner)
{
    const auto [entry, added] = m_owners.try_emplace(HashedObjectID(member));
    Link& link = entry->second;
    if (!added) {
        if (static_cast<const QString&>(link.owner) == owner)
            return;
        Leave(link);
    }
    link.owner = owner;
    link.slot = Append(owner, member);
}

void CObjectLinksOneMany::RemoveMember(const CObjectID& member)
{
    const auto entry = m_owners.find(member);
    if (entry == m_owners.end())
        return;
    Leave(entry->second);
    m_owners.erase(entry);
}

void CObjectLinksOneMany::RemoveOwner(const CObjectID& owner)
{
    const auto found = m_runs.find(owner);
    if (found == m_runs.end())
        return;
    // A member whose entry names another owner (a stream that named it twice) keeps that
    // entry: only this owner's pairs go.
    const std::vector<Slot>& pairs = found->second.pairs;
    for (std::size_t at = 0; at < pairs.size(); ++at) {
        if (pairs[at].gone)
            continue;
        if (const auto entry = m_owners.find(pairs[at].member); entry != m_owners.end() && PointsAt(entry->second, owner, at))
            m_owners.erase(entry);
    }
    m_runs.erase(found);
}

std::vector<CObjectID> CObjectLinksOneMany::GetMembers(const CObjectID& owner) const
{
    std::vector<CObjectID> members;
    const auto found = m_runs.find(owner);
    if (found == m_runs.end())
        return members;
    members.reserve(found->second.pairs.size() - found->second.gone);
    for (const Slot& slot : found->second.pairs) {
        if (!slot.gone)
            members.push_back(slot.member);
    }
    return members;
}

std::vector<CObjectID> CObjectLinksOneMany::Owners() const
{
    // Every run left holds a pair (an emptied one goes at once). Owners the id ordering takes
    // as one ("7", "007") are named once, in the spelling whose pair still there came first.
    std::vector<std::pair<CObjectID, std::uint64_t>> runs;
    runs.reserve(m_runs.size());
    for (const auto& [owner, run] : m_runs) {
        const auto first = std::find_if(run.pairs.begin(), run.pairs.end(), [](const Slot& slot) { return !slot.gone; });
        runs.emplace_back(owner, first->made);
    }
    std::sort(runs.begin(), runs.end(), [](const auto& left, const auto& right) {
        return left.first < right.first || (!(right.first < left.first) && left.second < right.second);
    });
    std::vector<CObjectID> owners;
    for (const auto& run : runs) {
        if (owners.empty() || owners.back() < run.first)
            owners.push_back(run.first);
    }
    return owners;
}

void CObjectLinksOneMany::Clear()
{
    m_owners.clear();
    m_runs.clear();
}

void CObjectLinksOneMany::Read(Archive& archive, CObjectLinksOneMany& table)
{
    // The entry names the member's last owner in the stream; a pair of an owner named before
    // stays in that owner's run without an entry pointing at it.
    objectlinks::ReadPairs(
        archive, __FILE__, __LINE__, [&table] { table.Clear(); },
        [&table](const CObjectID& member, const CObjectID& owner) {
            Link& link = table.m_owners[HashedObjectID(member)];
            link.owner = owner;
            link.slot = table.Append(owner, member);
        });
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
