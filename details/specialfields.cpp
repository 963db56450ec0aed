/*
 * Keeps a map from role to field id in which an unassigned role has no entry.
 */
#include "details/specialfields.h"

#include "document/details/detailsfields.h"

CObjectID CDetailsSpecialFields::Get(std::uint32_t special) const
{
    const auto it = m_fields.find(special);
    return it != m_fields.end() ? it->second : CObjectID();
}

void CDetailsSpecialFields::Set(std::uint32_t special, const CObjectID& field)
{
    if (special == DetailSpecialNone)
        return;
    // An empty id is never stored, so IsEmpty stays exact.
    if (field.isEmpty())
        m_fields.erase(special);
    else
        m_fields.insert_or_assign(special, field);
}
