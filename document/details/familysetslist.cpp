/*
 * Holds the family sets by id and answers look-ups by key from a second map made on demand.
 * Methods that add, remove or re-key a set empty that map, and FindByKey fills it again from the
 * sets, so it never has to be updated entry by entry. Read stores through Add, and so follows the
 * same rule.
 */
#include "document/details/familysetslist.h"

#include "document/details/schemaword.h"
#include "foundation/archive/archive.h"

#include <cstdint>

namespace {

constexpr const char* kSource = "familieslist";
constexpr int kSetSchemaLine = 102;
constexpr int kListSchemaLine = 124;
constexpr std::uint16_t kSchema = 0x0100;

} // namespace

void CFamilySetsList::Add(const CFamilySetInfo& set)
{
    m_sets.insert_or_assign(set.FamilySetID, set);
    m_byKey.clear();
}

void CFamilySetsList::Remove(const CObjectID& id)
{
    m_sets.erase(id);
    m_byKey.clear();
}

const CFamilySetInfo& CFamilySetsList::Get(const CObjectID& id) const
{
    // One shared empty record, so that an unknown id can also be answered by reference.
    static const CFamilySetInfo none;
    const auto entry = m_sets.find(id);
    return entry == m_sets.end() ? none : entry->second;
}

// The pointer holds until the set is removed or the list cleared; adding other sets does not move
// the record.
CFamilySetInfo* CFamilySetsList::GetForChange(const CObjectID& id)
{
    const auto entry = m_sets.find(id);
    return entry == m_sets.end() ? nullptr : &entry->second;
}

void CFamilySetsList::SetKey(const CObjectID& id, const QString& key)
{
    if (CFamilySetInfo* set = GetForChange(id)) {
        set->FamilySetKey = key;
        m_byKey.clear();
    }
}

CObjectID CFamilySetsList::FindByKey(const QString& key) const
{
    // An empty map stands for "not built". As emplace keeps an entry already there, two sets with
    // the key "A" under the ids 1 and 2 leave "A" pointing to 1.
    if (m_byKey.empty()) {
        for (const auto& [id, set] : m_sets)
            m_byKey.emplace(set.FamilySetKey, id);
    }
    const auto entry = m_byKey.find(key);
    return entry == m_byKey.end() ? CObjectID() : entry->second;
}

std::vector<CObjectID> CFamilySetsList::GetIds() const
{
    std::vector<CObjectID> ids;
    for (const auto& [id, set] : m_sets)
        ids.push_back(id);
    return ids;
}

void CFamilySetsList::Clear()
{
    m_sets.clear();
    m_byKey.clear();
}

void CFamilySetsList::Read(Archive& archive)
{
    // Checked before Clear, so a list of a refused version leaves the sets as they are.
    ReadVersion1Word(archive, kSource, kListSchemaLine);
    Clear();
    std::uint32_t count = 0;
    archive.Read32(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        ReadVersion1Word(archive, kSource, kSetSchemaLine);
        CFamilySetInfo set;
        CObjectID::Read(archive, set.FamilySetID);
        archive.ReadString(set.Name);
        archive.ReadString(set.FamilySetKey);
        archive.ReadString(set.Extra);
        archive.Read32(set.Number);
        // Two stored sets with one id end as one, the later replacing the earlier.
        Add(set);
    }
}

void CFamilySetsList::Write(Archive& archive) const
{
    archive.WriteWord(kSchema);
    archive.Write32(static_cast<std::uint32_t>(m_sets.size()));
    for (const auto& [id, set] : m_sets) {
        archive.WriteWord(kSchema);
        CObjectID::Write(archive, set.FamilySetID);
        archive.WriteString(set.Name);
        archive.WriteString(set.FamilySetKey);
        archive.WriteString(set.Extra);
        archive.Write32(set.Number);
    }
}
