/*
 * Stores the sort order and responsible flag of family members in a map of maps, by family and
 * then by subject. Look-ups leave the table as it is; Set makes missing entries. Write puts both
 * levels out in id order, and Read counts on that order to append quickly, yet still takes entries
 * that come in another.
 */
#include "document/details/familymemberstable.h"

#include "document/details/schemaword.h"
#include "foundation/archive/archive.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <utility>

namespace {

constexpr const char* kSource = "familieslist";
constexpr int kTableSchemaLine = 739;
constexpr int kMemberSchemaLine = 754;
constexpr std::uint16_t kSchema = 0x0100;

// The map's entry of the key, made when missing. The stored keys come in order, so a key past
// the last one goes straight to the end without a search.
template <class Map>
typename Map::mapped_type& EntryAtEnd(Map& map, const CObjectID& key)
{
    // With the keys 2 and 5 stored, 7 is appended at the end. A 3 or a second 5 goes to the search
    // below, which inserts the one and finds the other.
    if (map.empty() || std::prev(map.end())->first < key)
        return map.emplace_hint(map.end(), key, typename Map::mapped_type())->second;
    return map[key];
}

} // namespace

CFamilyMember CFamilyMembersTable::Get(const CObjectID& family, const CObjectID& subject) const
{
    // Uses find on both levels, as the index operator would add an empty entry for each pair
    // merely asked about.
    const auto members = m_families.find(family);
    if (members == m_families.end())
        return CFamilyMember();
    const auto member = members->second.find(subject);
    return member == members->second.end() ? CFamilyMember() : member->second;
}

void CFamilyMembersTable::Set(const CObjectID& family, const CObjectID& subject, const CFamilyMember& member)
{
    m_families[family][subject] = member;
}

void CFamilyMembersTable::RemoveFamily(const CObjectID& family)
{
    m_families.erase(family);
}

void CFamilyMembersTable::RemoveSubject(const CObjectID& subject)
{
    // A family that loses its last member here keeps an empty entry. It is written with a count of
    // 0 and gets no entry when read back.
    for (auto& [family, members] : m_families)
        members.erase(subject);
}

void CFamilyMembersTable::Read(Archive& archive)
{
    // The schema word comes before Clear, so a table of a refused version leaves the present
    // contents alone.
    ReadVersion1Word(archive, kSource, kTableSchemaLine);
    Clear();
    std::uint32_t families = 0;
    archive.Read32(families);
    for (std::uint32_t i = 0; i < families; ++i) {
        CObjectID family;
        CObjectID::Read(archive, family);
        // Made with its first member: a family stored without members gets no entry.
        std::map<CObjectID, CFamilyMember>* members = nullptr;
        std::uint32_t count = 0;
        archive.Read32(count);
        for (std::uint32_t j = 0; j < count; ++j) {
            CObjectID subject;
            CObjectID::Read(archive, subject);
            ReadVersion1Word(archive, kSource, kMemberSchemaLine);
            CFamilyMember member;
            archive.ReadString(member.SortOrder);
            member.Responsible = archive.ReadWord() != 0;
            // The pointer stays good for the whole inner loop, as a std::map does not move its
            // entries when others are added.
            if (!members)
                members = &EntryAtEnd(m_families, family);
            // A subject stored twice in a family keeps the later record.
            EntryAtEnd(*members, subject) = std::move(member);
        }
    }
}

void CFamilyMembersTable::Write(Archive& archive) const
{
    // The table and each member carry a schema word, the families between them none; Read expects
    // exactly this pattern.
    archive.WriteWord(kSchema);
    archive.Write32(static_cast<std::uint32_t>(m_families.size()));
    for (const auto& [family, members] : m_families) {
        CObjectID::Write(archive, family);
        archive.Write32(static_cast<std::uint32_t>(members.size()));
        for (const auto& [subject, member] : members) {
            CObjectID::Write(archive, subject);
            archive.WriteWord(kSchema);
            archive.WriteString(member.SortOrder);
            archive.WriteWord(static_cast<std::uint16_t>(member.Responsible ? 1 : 0));
        }
    }
}
