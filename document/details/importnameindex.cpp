/*
 * Keeps ids under names in a multimap that ignores case, so "Anna" and "ANNA" fall into one run of
 * equal keys, in the order they were added.
 */
#include "document/details/importnameindex.h"

#include <iterator>

void ImportNameIndex::Add(const QString& name, const CObjectID& id)
{
    m_entries.emplace(name, id);
}

int ImportNameIndex::Count(const QString& name) const
{
    const auto [first, last] = m_entries.equal_range(name);
    return static_cast<int>(std::distance(first, last));
}

CObjectID ImportNameIndex::First(const QString& name) const
{
    const auto found = m_entries.lower_bound(name);
    return found != m_entries.end() && !LessNoCase(name, found->first) ? found->second : CObjectID();
}

std::vector<CObjectID> ImportNameIndex::Walk(const QString& name) const
{
    std::vector<CObjectID> walk;
    const auto last = m_entries.upper_bound(name);
    // Stops at the first other spelling: with Anna, Anna, ANNA, Anna added, walking "Anna" gives
    // two ids.
    for (auto it = m_entries.lower_bound(name); it != last && it->first == name; ++it)
        walk.push_back(it->second);
    return walk;
}
