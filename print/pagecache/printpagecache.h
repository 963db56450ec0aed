#pragma once

#include "render/pagedigest.h"

#include <QCache>
#include <QString>

#include <cstdint>

// The pages a bitmap back end wrote, kept as temporary files for as long as the program runs,
// so that a page printed again with the same output parameters is copied instead of rendered.
// Keyed by the device tag (the output parameters) and the page digest; at most the setting's
// number of files, the least recently used going first. Only the cache deletes its files.
// User-interface thread only.
class PrintPageCache {
public:
    // capacity: how many files the cache holds; 0 or less caches nothing.
    explicit PrintPageCache(std::int32_t capacity);
    ~PrintPageCache();
    PrintPageCache(const PrintPageCache&) = delete;
    PrintPageCache& operator=(const PrintPageCache&) = delete;

    // The output parameters of the back end now printing, as a digest of its own: files kept
    // for other parameters are never found under this tag.
    void SetDeviceTag(const PageDigest& tag);
    // Whether the page is held; not counted as a use.
    bool Contains(const PageDigest& digest) const;
    // The page's file, which becomes the most recently used; empty when the page is not held.
    QString Lookup(const PageDigest& digest);
    // A new empty temporary file held for the page, which the caller fills; empty when
    // nothing is cached or the file cannot be made. A file held for the page before is
    // deleted.
    QString NewCacheFile(const PageDigest& digest);
    // Takes the page out and deletes its file; whether it was held.
    bool Remove(const PageDigest& digest);
    // Deletes every file.
    void Clear();

    std::int32_t MaxCost() const { return m_maxCost; }
    std::int32_t TotalCost() const { return m_entries.totalCost(); }

private:
    // A held file: it goes from the disk when the cache lets it go.
    class CacheFile;
    QString KeyOf(const PageDigest& digest) const;

    QString m_deviceTag;
    std::int32_t m_maxCost;
    QCache<QString, CacheFile> m_entries;
};

// The digest as the identity text keys are made of: read as a GUID (a 32-bit and two 16-bit
// little-endian numbers, then eight bytes) in upper-case hexadecimal without braces.
QString PageDigestText(const PageDigest& digest);

// The order of digests read as GUIDs: the 32-bit number, the two 16-bit numbers, then the
// eight bytes, each unsigned; for the back ends' maps of the pages written in one run.
bool PageDigestLess(const PageDigest& left, const PageDigest& right);

// The program's cache, made on first use with the size the Qt settings give ("Print/
// PageCacheSize", 100 when not set); the size is read this once.
PrintPageCache& GetPrintPageCache();
// Deletes every cached file and the cache itself, at the program's exit.
void FreePageCache();
