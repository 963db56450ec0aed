/*
 * Entries sit in a map ordered by name and then number, and both Get and Put stamp the entry they
 * touch from one rising counter. Put evicts before it inserts, so the entry being added cannot be
 * the one dropped. Contains and ContainsName look without stamping, so asking about an entry does
 * not keep it in the cache.
 */
#include "foundation/graphics/bitmapcache.h"

#include "foundation/records/leastrecent_p.h"

#include <algorithm>
#include <limits>

CBitmapCache::CBitmapCache(int limit)
    : m_limit(std::max(limit, 1))
{
}

bool CBitmapCache::Contains(const QString& name, int number) const
{
    return m_entries.count(Key(name, number)) != 0;
}

ComPtr<qyvImage::IImage> CBitmapCache::Get(const QString& name, int number)
{
    const auto it = m_entries.find(Key(name, number));
    if (it == m_entries.end())
        return nullptr;
    it->second.lastUse = ++m_uses;
    return it->second.bitmap;
}

void CBitmapCache::Put(const QString& name, int number, qyvImage::IImage* bitmap)
{
    const Key key(name, number);
    const auto it = m_entries.find(key);
    // A replacement returns before the eviction: the count does not grow, so no other entry has to
    // go.
    if (it != m_entries.end()) {
        it->second.bitmap = ComPtr<qyvImage::IImage>(bitmap);
        it->second.lastUse = ++m_uses;
        return;
    }
    foundation::EvictLeastRecent(m_entries, static_cast<std::size_t>(m_limit));
    m_entries.emplace(key, Entry{ComPtr<qyvImage::IImage>(bitmap), ++m_uses});
}

bool CBitmapCache::ContainsName(const QString& name) const
{
    return Contains(name, 0);
}

void CBitmapCache::Remove(const QString& name)
{
    m_entries.erase(Key(name, 0));
}

void CBitmapCache::RemoveEvery(const QString& name)
{
    // The name's entries lie together, from its lowest number on.
    auto it = m_entries.lower_bound(Key(name, std::numeric_limits<int>::min()));
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    while (it != m_entries.end() && it->first.first == name)
        it = m_entries.erase(it);
}

void CBitmapCache::Clear()
{
    m_entries.clear();
}
