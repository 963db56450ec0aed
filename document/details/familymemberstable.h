#pragma once

#include "document/details/familydata.h"

#include <map>

class Archive;

// What each family holds for each of its members: the sort order and the responsible flag.
class CFamilyMembersTable {
public:
    // A copy; an empty record when none is stored.
    CFamilyMember Get(const CObjectID& family, const CObjectID& subject) const;
    void Set(const CObjectID& family, const CObjectID& subject, const CFamilyMember& member);
    void RemoveFamily(const CObjectID& family);
    void RemoveSubject(const CObjectID& subject);
    void Clear() { m_families.clear(); }

    // Stored form: u16 schema word 0x0100 (readers take version 1), u32 family count, per
    // family in id order its id and u32 member count, per member in id order the subject id,
    // a schema word 0x0100, the sort order and a u16 responsible (any value but 0 reads as
    // responsible).
    void Read(Archive& archive);
    void Write(Archive& archive) const;

private:
    std::map<CObjectID, std::map<CObjectID, CFamilyMember>> m_families;
};
