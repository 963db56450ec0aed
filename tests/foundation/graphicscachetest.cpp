/*
 * Drives a cache of named picture entries, limited here to 16 names, through filling, lookup,
 * replacement and removal. Each test starts with an empty cache, and Fill stores the names "0"
 * upward, so "0" is the oldest entry until something looks it up. The last test counts references
 * on the shared bitmap to see that dropped entries let go of it.
 */
#include "foundation/graphics/graphicscache.h"

#include "testpictures.h"

#include <gtest/gtest.h>

namespace {

FILETIME Time(DWORD low)
{
    FILETIME time;
    time.dwLowDateTime = low;
    time.dwHighDateTime = 1;
    return time;
}

class GraphicsCache : public ::testing::Test {
protected:
    ComPtr<qyvImage::IImage> bitmap = testpictures::Solid(qRgb(9, 9, 9));
    CGraphicEntry entry{CGraphic(bitmap.Get(), GraphicId{}), QStringLiteral("name"), QStringLiteral("/path")};
    CGraphicsCache cache{16};

    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
            cache.Put(QString::number(i), entry);
    }
};

TEST_F(GraphicsCache, DropsTheNameUsedLongestAgo)
{
    Fill(16);
    // The lookup counts as a use, so "0" is now the newest name and the seventeenth one pushes out
    // "1".
    EXPECT_EQ(cache.Find(QStringLiteral("0")).Name, "name");
    cache.Put(QStringLiteral("16"), entry);
    EXPECT_EQ(cache.GetCount(), 16);
    EXPECT_TRUE(cache.Contains(QStringLiteral("0")));
    EXPECT_FALSE(cache.Contains(QStringLiteral("1")));
}

TEST_F(GraphicsCache, ReplacesACachedNameWithoutDroppingAnother)
{
    Fill(16);
    cache.Store(QStringLiteral("5"), CGraphicEntry(CGraphic(), QStringLiteral("other"), QString()), Time(42));
    EXPECT_EQ(cache.GetCount(), 16);
    EXPECT_TRUE(cache.Contains(QStringLiteral("0")));
    EXPECT_EQ(cache.Find(QStringLiteral("5")).Name, "other");
    EXPECT_EQ(cache.GetFileTime(QStringLiteral("5")).dwLowDateTime, 42u);
    // Put takes no file time, so its entries answer zero; Time sets the high part to 1, which
    // tells the two apart.
    EXPECT_EQ(cache.GetFileTime(QStringLiteral("0")).dwHighDateTime, 0u);
}

TEST_F(GraphicsCache, AnswersAnUnknownNameWithSharedEmptyValues)
{
    const CGraphicEntry& missing = cache.Find(QStringLiteral("absent"));
    EXPECT_EQ(missing.Graphic.GetKind(), CGraphic::Empty);
    EXPECT_TRUE(missing.Name.isEmpty());
    // The same address for two unknown names: a miss returns one shared object.
    EXPECT_EQ(&cache.Find(QStringLiteral("other")), &missing);
    EXPECT_EQ(cache.GetFileTime(QStringLiteral("absent")).dwLowDateTime, 0u);
    EXPECT_EQ(cache.GetCount(), 0);
}

TEST_F(GraphicsCache, NeverHoldsMoreThanItsLimitAndReleasesWhatItDrops)
{
    // Taken while the fixture's own entry already holds the bitmap, so the count has to come back
    // to exactly this number.
    const std::uint32_t before = testpictures::References(bitmap.Get());
    for (int use = 0; use < 10000; ++use) {
        const QString name = QStringLiteral("graphic%1").arg(use % 100);
        if (cache.Contains(name))
            cache.Find(name);
        else
            cache.Store(name, entry, Time(use));
        ASSERT_LE(cache.GetCount(), 16);
    }
    // The last pass used 9999 % 100 = 99, so this name is still cached when it is removed.
    cache.Remove(QStringLiteral("graphic99"));
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(testpictures::References(bitmap.Get()), before);
}

} // namespace
