/*
 * Exercises a bitmap cache whose entries are keyed by a name and a number and whose size is capped
 * at 16. The tests fill it with references to one shared picture, then look at the count, at which
 * keys remain and at the picture's reference count. Together they fix the eviction order,
 * replacement in place, the two kinds of removal and the release of dropped bitmaps.
 */
#include "foundation/graphics/bitmapcache.h"

#include "testpictures.h"

#include <gtest/gtest.h>

namespace {

class BitmapCache : public ::testing::Test {
protected:
    ComPtr<qyvImage::IImage> red = testpictures::Solid(qRgb(255, 0, 0));
    ComPtr<qyvImage::IImage> blue = testpictures::Solid(qRgb(0, 0, 255));
    CBitmapCache cache{16};

    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
            cache.Put(QString::number(i), 0, red.Get());
    }
};

TEST_F(BitmapCache, EvictsTheEntryUsedLongestAgo)
{
    Fill(16);
    // This lookup makes "0" the most recently used entry, so the next insertion into the full
    // cache pushes out "1".
    EXPECT_TRUE(cache.Get(QStringLiteral("0"), 0));
    cache.Put(QStringLiteral("new"), 0, red.Get());
    EXPECT_EQ(cache.GetCount(), 16);
    EXPECT_TRUE(cache.Contains(QStringLiteral("0"), 0));
    EXPECT_FALSE(cache.Contains(QStringLiteral("1"), 0));
    EXPECT_TRUE(cache.Contains(QStringLiteral("new"), 0));
}

TEST_F(BitmapCache, ReplacesTheBitmapOfAnEntryWithoutEvicting)
{
    Fill(16);
    cache.Put(QStringLiteral("3"), 0, blue.Get());
    EXPECT_EQ(cache.GetCount(), 16);
    EXPECT_TRUE(cache.Contains(QStringLiteral("0"), 0));
    EXPECT_EQ(cache.Get(QStringLiteral("3"), 0).Get(), blue.Get());
    EXPECT_FALSE(cache.Get(QStringLiteral("absent"), 0));
}

TEST_F(BitmapCache, RemovesOnlyTheEntryOfNumberZero)
{
    cache.Put(QStringLiteral("m1"), 3, red.Get());
    // ContainsName answers for number 0, so an entry stored under number 3 doesn't count.
    EXPECT_FALSE(cache.ContainsName(QStringLiteral("m1")));
    cache.Put(QStringLiteral("m1"), 0, red.Get());
    cache.Remove(QStringLiteral("m1"));
    EXPECT_FALSE(cache.ContainsName(QStringLiteral("m1")));
    EXPECT_TRUE(cache.Contains(QStringLiteral("m1"), 3));
    // A null name is the empty one.
    cache.Put(QString(), 0, red.Get());
    EXPECT_TRUE(cache.ContainsName(QStringLiteral("")));
}

TEST_F(BitmapCache, RemovesEveryNumberOfOneNameOnRequest)
{
    for (const int number : {-7, 0, 1, 3})
        cache.Put(QStringLiteral("m1"), number, red.Get());
    cache.Put(QStringLiteral("m0"), 1, red.Get());
    // "m10" begins with "m1", so removal has to compare whole names, not prefixes.
    cache.Put(QStringLiteral("m10"), 0, red.Get());
    cache.RemoveEvery(QStringLiteral("m1"));
    EXPECT_EQ(cache.GetCount(), 2);
    EXPECT_TRUE(cache.Contains(QStringLiteral("m0"), 1));
    EXPECT_TRUE(cache.Contains(QStringLiteral("m10"), 0));
}

TEST_F(BitmapCache, NeverHoldsMoreThanItsLimitAndReleasesWhatItDrops)
{
    const std::uint32_t before = testpictures::References(red.Get());
    // Every use falls within one clock tick; uses are counted, so the limit still holds.
    for (int use = 0; use < 10000; ++use) {
        // With 100 names taking turns in 16 places, entries are dropped throughout the run.
        const QString name = QStringLiteral("mask%1").arg(use % 100);
        if (cache.Contains(name, 0))
            cache.Get(name, 0);
        else
            cache.Put(name, 0, red.Get());
        ASSERT_LE(cache.GetCount(), 16);
    }
    // Each of the 16 remaining entries holds one reference to the same picture; one leaked by an
    // eviction would raise this sum.
    EXPECT_EQ(testpictures::References(red.Get()), before + 16);
    cache.Clear();
    EXPECT_EQ(testpictures::References(red.Get()), before);
}

} // namespace
