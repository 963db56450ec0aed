#include "document/details/familymemberstable.h"

#include "document/details/schemaword.h"
#include "foundation/archive/archive.h"

#include <cstdint>

namespace {

constexpr const char* kSource = "familieslist";
constexpr int kTableSchemaLine = 739;
constexpr int kMemberSchemaLine = 754;
constexpr std::uint16_t kSchema = 0x0100;

} // namespace

CFamilyMember CFamilyMembersTable::Get(const CObjectID& family, const CObjectID& subject) const
{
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
    for (auto& [family, members] : m_families)
        members.erase(subject);
}

void CFamilyMembersTable::Read(Archive& archive)
{
    ReadVersion1Word(archive, kSource, kTableSchemaLine);
    Clear();
    std::uint32_t families = 0;
    archive.Read32(families);
    for (std::uint32_t i = 0; i < families; ++i) {
        CObjectID family;
        CObjectID::Read(archive, family);
        std::uint32_t count = 0;
        archive.Read32(count);
        for (std::uint32_t j = 0; j < count; ++j) {
            CObjectID subject;
            CObjectID::Read(archive, subject);
            ReadVersion1Word(archive, kSource, kMemberSchemaLine);
            CFamilyMember member;
            archive.ReadString(member.SortOrder);
            member.Responsible = archive.ReadWord() != 0;
            Set(family, subject, member);
        }
    }
}

void CFamilyMembersTable::Write(Archive& archive) const
{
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
