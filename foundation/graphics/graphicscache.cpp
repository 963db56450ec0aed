/*
 * Keeps graphics in a map by name and stamps each with a rising use counter, by which the entry to
 * evict is chosen. Find and Store advance the counter; Contains and GetFileTime do not, so
 * checking a file's time leaves the order alone.
 */
#include "foundation/graphics/graphicscache.h"

#include "foundation/records/leastrecent_p.h"

#include <algorithm>

CGraphicsCache::CGraphicsCache(int limit)
    : m_limit(std::max(limit, 1))
{
}

CGraphicsCache::~CGraphicsCache() = default;

bool CGraphicsCache::Contains(const QString& name) const
{
    return m_entries.count(name) != 0;
}

const CGraphicEntry& CGraphicsCache::Find(const QString& name)
{
    static const CGraphicEntry empty;
    const auto it = m_entries.find(name);
    if (it == m_entries.end())
        return empty;
    it->second.lastUse = ++m_uses;
    return it->second.graphic;
}

const FILETIME& CGraphicsCache::GetFileTime(const QString& name) const
{
    static const FILETIME zero;
    const auto it = m_entries.find(name);
    return it != m_entries.end() ? it->second.fileTime : zero;
}

void CGraphicsCache::Store(const QString& name, const CGraphicEntry& entry, const FILETIME& fileTime)
{
    const auto it = m_entries.find(name);
    if (it != m_entries.end()) {
        it->second.graphic = entry;
        it->second.fileTime = fileTime;
        it->second.lastUse = ++m_uses;
        return;
    }
    // A replacement has returned above, so only a new name makes room. With a limit of 2 and "a"
    // then "b" stored, a Find of "a" leaves "b" to go when "c" arrives.
    foundation::EvictLeastRecent(m_entries, static_cast<std::size_t>(m_limit));
    m_entries.emplace(name, Entry{entry, fileTime, ++m_uses});
}

void CGraphicsCache::Put(const QString& name, const CGraphicEntry& entry)
{
    Store(name, entry, FILETIME());
}

void CGraphicsCache::Remove(const QString& name)
{
    m_entries.erase(name);
}

void CGraphicsCache::Clear()
{
    m_entries.clear();
}
