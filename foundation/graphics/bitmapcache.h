#pragma once

#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

// Decoded mask bitmaps, kept by name and number up to a limit: at the limit a new entry
// evicts the one used longest ago, so the cache never grows past it. Use is counted, not
// timed, so a burst of uses is ordered as well as uses far apart. Names compare as exact
// text (a null name is the empty one), then numbers. User-interface thread only.
class CBitmapCache {
public:
    // The number of entries the cache holds at most; at least 1.
    explicit CBitmapCache(int limit);

    bool Contains(const QString& name, int number) const;
    // The entry's bitmap with a reference for the caller, which counts as a use; null for an
    // absent entry.
    ComPtr<qyvImage::IImage> Get(const QString& name, int number);
    // Stores the bitmap, replacing the entry's bitmap when there is one (evicting nothing).
    void Put(const QString& name, int number, qyvImage::IImage* bitmap);
    // Whether the entry (name, 0) exists.
    bool ContainsName(const QString& name) const;
    // Removes the entry (name, 0); entries of other numbers stay.
    void Remove(const QString& name);
    // Removes every entry of the name, whatever its number.
    void RemoveEvery(const QString& name);
    void Clear();
    int GetCount() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        ComPtr<qyvImage::IImage> bitmap;
        std::uint64_t lastUse = 0;
    };
    using Key = std::pair<QString, int>;

    int m_limit;
    std::uint64_t m_uses = 0;
    std::map<Key, Entry> m_entries;
};
