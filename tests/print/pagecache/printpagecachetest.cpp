#include "print/pagecache/printpagecache.h"

#include "foundation/files/qtsettings.h"
#include "platform/registry/temporarysettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

PageDigest Digest(std::uint8_t first)
{
    PageDigest digest{};
    digest[0] = first;
    return digest;
}

// The cache's files in the temporary folder.
QStringList CacheFiles()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("~vq*")}, QDir::Files);
}

TEST(PrintPageCache, KeysPrintTheDigestAsAGuid)
{
    const PageDigest digest{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0xAF, 0xFF};
    EXPECT_EQ(PageDigestText(digest), QStringLiteral("04030201-0605-0807-090A-0B0C0D0EAFFF"));
}

struct OrderCase {
    const char* name;
    PageDigest smaller;
    PageDigest larger;
};

class DigestOrder : public ::testing::TestWithParam<OrderCase> {};

// Each case differs in one place only, where the byte order of the GUID's numbers decides.
TEST_P(DigestOrder, ReadsTheDigestAsAGuid)
{
    EXPECT_TRUE(PageDigestLess(GetParam().smaller, GetParam().larger));
    EXPECT_FALSE(PageDigestLess(GetParam().larger, GetParam().smaller));
    EXPECT_FALSE(PageDigestLess(GetParam().smaller, GetParam().smaller));
}

INSTANTIATE_TEST_SUITE_P(Places, DigestOrder,
    ::testing::Values(OrderCase{"FirstNumberHighByteDecides", {0xFF, 0, 0, 0x01}, {0x00, 0, 0, 0x02}},
        OrderCase{"SecondNumberHighByteDecides", {0, 0, 0, 0, 0xFF, 0x01}, {0, 0, 0, 0, 0x00, 0x02}},
        OrderCase{"ThirdNumberHighByteDecides", {0, 0, 0, 0, 0, 0, 0xFF, 0x01}, {0, 0, 0, 0, 0, 0, 0x00, 0x02}},
        OrderCase{"BytesUnsignedInOrder", {0, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0xFF}, {0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintPageCache, TheLeastRecentlyUsedFileGoesFirst)
{
    PrintPageCache cache(2);
    const QString first = cache.NewCacheFile(Digest(1));
    const QString second = cache.NewCacheFile(Digest(2));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("~vq")));
    EXPECT_EQ(QFile::permissions(first) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());

    // Contains is no use: the first page stays the oldest. A lookup of the first makes the
    // second the oldest, and the third page takes its place.
    EXPECT_TRUE(cache.Contains(Digest(1)));
    EXPECT_EQ(cache.Lookup(Digest(1)), first);
    const QString third = cache.NewCacheFile(Digest(3));
    EXPECT_FALSE(third.isEmpty());
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_FALSE(cache.Contains(Digest(2)));
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_EQ(cache.TotalCost(), 2);

    // Without the lookup the oldest goes however often it was asked about.
    EXPECT_TRUE(cache.Contains(Digest(1)));
    const QString fourth = cache.NewCacheFile(Digest(4));
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(third));

    EXPECT_TRUE(cache.Remove(Digest(3)));
    EXPECT_FALSE(QFile::exists(third));
    EXPECT_FALSE(cache.Remove(Digest(3)));
    cache.Clear();
    EXPECT_FALSE(QFile::exists(fourth));
}

// A temporary folder of the test's own for as long as it lives: the tests of other programs
// running beside this one make cache files in the shared one.
class PrivateTemporaryFolder {
public:
    PrivateTemporaryFolder() : m_previous(qgetenv("TMPDIR")) { qputenv("TMPDIR", m_folder.path().toLocal8Bit()); }
    ~PrivateTemporaryFolder()
    {
        if (m_previous.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_previous);
    }
    PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
    PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};

TEST(PrintPageCache, SizeZeroCachesNothing)
{
    const PrivateTemporaryFolder folder;
    const QStringList before = CacheFiles();
    PrintPageCache cache(0);
    EXPECT_TRUE(cache.NewCacheFile(Digest(1)).isEmpty());
    EXPECT_FALSE(cache.Contains(Digest(1)));
    EXPECT_TRUE(cache.Lookup(Digest(1)).isEmpty());
    EXPECT_EQ(CacheFiles(), before);
}

TEST(PrintPageCache, DeviceTagsNeverShare)
{
    PrintPageCache cache(4);
    cache.SetDeviceTag(Digest(0xA0));
    const QString path = cache.NewCacheFile(Digest(1));
    ASSERT_FALSE(path.isEmpty());
    cache.SetDeviceTag(Digest(0xB0));
    EXPECT_FALSE(cache.Contains(Digest(1)));
    EXPECT_TRUE(cache.Lookup(Digest(1)).isEmpty());
    cache.SetDeviceTag(Digest(0xA0));
    EXPECT_EQ(cache.Lookup(Digest(1)), path);
}

TEST(PrintPageCache, TheProgramsCacheTakesItsSizeOnceAndLeavesNoFileAtExit)
{
    const TemporarySettingsFolder settingsFolder;
    OpenQtSettings()->setValue(kPrintPageCacheSizeKey.toString(), 3);
    const QStringList before = CacheFiles();
    PrintPageCache& cache = GetPrintPageCache();
    // A size set while the program runs waits for the next start.
    OpenQtSettings()->setValue(kPrintPageCacheSizeKey.toString(), 1);
    EXPECT_EQ(&GetPrintPageCache(), &cache);
    EXPECT_EQ(cache.MaxCost(), 3);
    EXPECT_FALSE(cache.NewCacheFile(Digest(7)).isEmpty());
    EXPECT_FALSE(cache.NewCacheFile(Digest(8)).isEmpty());
    FreePageCache();
    EXPECT_EQ(CacheFiles(), before);
    OpenQtSettings()->remove(kPrintPageCacheSizeKey.toString());
    EXPECT_EQ(GetPrintPageCache().MaxCost(), 100);
    FreePageCache();
}

} // namespace
