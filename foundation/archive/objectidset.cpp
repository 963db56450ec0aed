/*
 * Keeps ids in a set that several owners can share until one changes it: reads use the shared set,
 * while Insert and Remove detach first.
 */
#include "foundation/archive/objectidset.h"

CObjectIDSet::CObjectIDSet() : m_set(std::make_shared<Set>()) {}

bool CObjectIDSet::Contains(const CObjectID& id) const
{
    return m_set->count(id) != 0;
}

std::size_t CObjectIDSet::GetCount() const
{
    return m_set->size();
}

bool CObjectIDSet::IsEmpty() const
{
    return m_set->empty();
}

CObjectIDSet::const_iterator CObjectIDSet::begin() const
{
    return m_set->begin();
}

CObjectIDSet::const_iterator CObjectIDSet::end() const
{
    return m_set->end();
}

void CObjectIDSet::Insert(const CObjectID& id)
{
    Detach();
    m_set->insert(id);
}

void CObjectIDSet::Remove(const CObjectID& id)
{
    Detach();
    m_set->erase(id);
}

// Clones only when another owner holds the set; iterators taken earlier still refer to the old
// one.
void CObjectIDSet::Detach()
{
    if (m_set.use_count() > 1)
        m_set = std::make_shared<Set>(*m_set);
}
