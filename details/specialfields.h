#pragma once

#include "foundation/objectid.h"

#include <cstdint>
#include <map>

// Which field of a level plays each special role (the DetailFieldSpecial kinds): the
// job-file back end keeps one per level, created empty.
class CDetailsSpecialFields {
public:
    // The field assigned to the kind; the empty id when none is.
    CObjectID Get(std::uint32_t special) const;
    // Assigns the field to the kind; the empty id removes the assignment. Kind 0 (no role)
    // takes no assignment.
    void Set(std::uint32_t special, const CObjectID& field);
    bool IsEmpty() const { return m_fields.empty(); }
    void Clear() { m_fields.clear(); }

private:
    std::map<std::uint32_t, CObjectID> m_fields;
};
