#pragma once

#include "foundation/graphics/graphic.h"
#include "storage/storagetypes.h"

#include <QString>

#include <cstdint>
#include <map>

// Graphics loaded from files, kept by name with the file's last-write time up to a limit:
// at the limit a new name evicts the one used longest ago, so the cache never grows past it.
// Use is counted, not timed, so a burst of uses is ordered as well as uses far apart. Names
// compare as exact text (a null name is the empty one). The back ends compare a file's
// last-write time with GetFileTime and reload a file that changed. User-interface thread
// only.
class CGraphicsCache {
public:
    // The number of names the cache holds at most; at least 1.
    explicit CGraphicsCache(int limit);
    ~CGraphicsCache();

    bool Contains(const QString& name) const;
    // The cached entry, which counts as a use; one shared empty entry for a name not cached.
    // The reference holds until the cache changes; callers keep a copy.
    const CGraphicEntry& Find(const QString& name);
    // The file time stored with the name; one shared zero time for a name not cached. Not a
    // use.
    const FILETIME& GetFileTime(const QString& name) const;
    // Stores the entry and the file time under the name, replacing what the name had
    // (evicting nothing then).
    void Store(const QString& name, const CGraphicEntry& entry, const FILETIME& fileTime);
    // Store with a zero file time.
    void Put(const QString& name, const CGraphicEntry& entry);
    void Remove(const QString& name);
    void Clear();
    int GetCount() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        CGraphicEntry graphic;
        FILETIME fileTime;
        std::uint64_t lastUse = 0;
    };

    int m_limit;
    std::uint64_t m_uses = 0;
    std::map<QString, Entry> m_entries;
};
