#pragma once

#include "document/details/familydata.h"

#include <QString>

#include <map>
#include <vector>

class Archive;

// The job file's family sets by id. An id that names no set reads as an empty record and
// changes nothing.
class CFamilySetsList {
public:
    // Stores the record under its id, replacing one there.
    void Add(const CFamilySetInfo& set);
    void Remove(const CObjectID& id);
    const CFamilySetInfo& Get(const CObjectID& id) const;
    // The stored record to change in place; none for an unknown id. A change of the key goes
    // through SetKey.
    CFamilySetInfo* GetForChange(const CObjectID& id);
    void SetKey(const CObjectID& id, const QString& key);
    // The first set in id order with exactly the key; empty when none.
    CObjectID FindByKey(const QString& key) const;
    std::vector<CObjectID> GetIds() const;
    void Clear();

    // Stored form: u16 schema word 0x0100 (readers take version 1), u32 count, then per set
    // in id order a schema word 0x0100, id, name, key, further text and u32 number.
    void Read(Archive& archive);
    void Write(Archive& archive) const;

private:
    std::map<CObjectID, CFamilySetInfo> m_sets;
    // Built on the first look-up after a change.
    mutable std::map<QString, CObjectID> m_byKey;
};
