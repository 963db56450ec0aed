/*
 * Keeps rendered pages as temporary files whose lifetime is tied to entries of a QCache. Each
 * entry owns a CacheFile, whose destructor deletes the file, so eviction, replacement, removal and
 * clearing all clean the disk the same way. Keys join the device tag and the digest as text, so
 * SetDeviceTag must come before the lookups and inserts meant for that device. One cache serves
 * the program: GetPrintPageCache makes it on demand and FreePageCache ends it.
 */
#include "print/pagecache/printpagecache.h"

#include "foundation/files/filesystem.h"
#include "foundation/files/qtsettings.h"
#include "print/pagecache/pagecachelog.h"

#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <span>
#include <tuple>

class PrintPageCache::CacheFile {
public:
    explicit CacheFile(QString path)
        : m_path(std::move(path))
    {
    }
    ~CacheFile()
    {
        // A file that is already gone is no failure: the cache only promises it is not left.
        if (QFile::exists(m_path) && !QFile::remove(m_path))
            qCWarning(lcPageCache) << "A cached page file could not be deleted:" << m_path;
    }
    // A copy would delete the same file a second time, while the other holder still gives out its
    // path.
    CacheFile(const CacheFile&) = delete;
    CacheFile& operator=(const CacheFile&) = delete;

    const QString& Path() const { return m_path; }

private:
    QString m_path;
};


namespace {

std::uint32_t LittleEndian(const PageDigest& digest, int at, int bytes)
{
    // Starts at the highest byte and shifts down to the lowest: bytes 78 56 34 12 give 0x12345678.
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | digest[std::size_t(at + i)];
    return value;
}

} // namespace

QString PageDigestText(const PageDigest& digest)
{
    // Every field is padded to a fixed width, so the text is always 36 characters long and KeyOf
    // can join two of them without a separator.
    return QString::asprintf("%.8lX-%.4X-%.4X-%.2X%.2X-%.2X%.2X%.2X%.2X%.2X%.2X",
        static_cast<unsigned long>(LittleEndian(digest, 0, 4)), LittleEndian(digest, 4, 2), LittleEndian(digest, 6, 2),
        digest[8], digest[9], digest[10], digest[11], digest[12], digest[13], digest[14], digest[15]);
}

bool PageDigestLess(const PageDigest& left, const PageDigest& right)
{
    // Plain byte order would differ: a digest starting 01 00 00 00 reads as 1 and sorts before one
    // starting 00 01 00 00, which reads as 256.
    const auto key = [](const PageDigest& digest) {
        return std::tuple(LittleEndian(digest, 0, 4), LittleEndian(digest, 4, 2), LittleEndian(digest, 6, 2),
            std::span<const std::uint8_t>(digest).subspan(8));
    };
    const auto [a1, a2, a3, aRest] = key(left);
    const auto [b1, b2, b3, bRest] = key(right);
    if (std::tie(a1, a2, a3) != std::tie(b1, b2, b3))
        return std::tie(a1, a2, a3) < std::tie(b1, b2, b3);
    return std::lexicographical_compare(aRest.begin(), aRest.end(), bRest.begin(), bRest.end());
}

// QCache gets a limit of at least 0, while MaxCost still reports the capacity as given: -5 stays
// -5 there.
PrintPageCache::PrintPageCache(std::int32_t capacity)
    : m_maxCost(capacity)
    , m_entries(std::max(capacity, 0))
{
}

PrintPageCache::~PrintPageCache() = default;

void PrintPageCache::SetDeviceTag(const PageDigest& tag)
{
    m_deviceTag = PageDigestText(tag);
}

QString PrintPageCache::KeyOf(const PageDigest& digest) const
{
    return m_deviceTag + PageDigestText(digest);
}

bool PrintPageCache::Contains(const PageDigest& digest) const
{
    return m_entries.contains(KeyOf(digest));
}

QString PrintPageCache::Lookup(const PageDigest& digest)
{
    const CacheFile* file = m_entries.object(KeyOf(digest));
    return file ? file->Path() : QString();
}

QString PrintPageCache::NewCacheFile(const PageDigest& digest)
{
    // Stops before a temporary file is made that the cache could not hold. Each file is inserted
    // at cost 1, which makes the cost limit a number of files, and an insert may push out the
    // least recently used one.
    if (m_maxCost <= 0)
        return {};
    QString path;
    MakeTempFileName(QString(), QStringLiteral("~vq"), 0, path);
    if (path.isEmpty()) {
        qCWarning(lcPageCache) << "No temporary file could be made for a cached page:" << std::strerror(errno);
        return {};
    }
    // The cache owns the file from here: a failed insert deletes it with its holder.
    if (!m_entries.insert(KeyOf(digest), new CacheFile(path), 1))
        return {};
    return path;
}

bool PrintPageCache::Remove(const PageDigest& digest)
{
    return m_entries.remove(KeyOf(digest));
}

void PrintPageCache::Clear()
{
    m_entries.clear();
}

namespace {

std::unique_ptr<PrintPageCache>& TheCache()
{
    // Held by pointer so that FreePageCache can delete the files at a chosen moment instead of
    // during static destruction.
    static std::unique_ptr<PrintPageCache> cache;
    return cache;
}

std::int32_t CacheSizeSetting()
{
    constexpr int kDefaultSize = 100;
    bool ok = false;
    // Only a value that is no number falls back to the default; 0 or a negative number passes
    // through and turns caching off.
    const int size = OpenQtSettings()->value(kPrintPageCacheSizeKey.toString(), kDefaultSize).toInt(&ok);
    if (!ok) {
        qCWarning(lcPageCache) << "The page cache size setting is no number; the default is used";
        return kDefaultSize;
    }
    return size;
}

} // namespace

PrintPageCache& GetPrintPageCache()
{
    auto& cache = TheCache();
    if (!cache)
        cache = std::make_unique<PrintPageCache>(CacheSizeSetting());
    return *cache;
}

void FreePageCache()
{
    auto& cache = TheCache();
    if (cache)
        cache->Clear();
    // A later GetPrintPageCache would make a new, empty cache without a device tag and read the
    // size setting again.
    cache.reset();
}
