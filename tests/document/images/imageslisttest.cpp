/*
 * Builds small image lists and checks what the lookups by position, number, id, key, global id and
 * file name give back after records are added, replaced or removed. Changes and searches alternate
 * within a test, so a lookup that has already run must also be right for the records as they stand
 * later. Refusals show in two ways: a position past the end throws std::out_of_range, while an
 * unknown id or number fails with E_INVALIDARG. The modified flag is checked beside the records,
 * since a refused call must leave both as they were.
 */
#include "document/images/imageslist.h"

#include "foundation/failureof.h"
#include "win/hresult.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// refersToFile decides how the search by name treats path: with the flag set, the file name and
// its title are matched; without it, just the whole text is. The image key stays unset, so a test
// that needs one sets it on the returned record before adding it.
ImageRecord Record(const char* id, std::int32_t number, const QString& path = QString(), bool refersToFile = false)
{
    ImageRecord record;
    record.ImageID = QString::fromLatin1(id);
    record.Number = number;
    record.FilePath = path;
    record.Flags = refersToFile ? ImageRecord::kHasImageFile : 0;
    return record;
}

TEST(ImagesList, KeepsTheRecordsInNumberOrder)
{
    CImagesList list;
    EXPECT_EQ(list.GetCount(), 0);
    // The higher number goes in first, so the order of adding and the order of numbers differ and
    // the positions below can tell them apart.
    list.Add(Record("five", 5)).Add(Record("three", 3));

    EXPECT_EQ(list.GetAt(0).ImageID, CObjectID("three"));
    EXPECT_EQ(list.GetAt(1).ImageID, CObjectID("five"));
    EXPECT_THROW(list.GetAt(2), std::out_of_range);
    EXPECT_EQ(list.GetIdOfNumber(5), CObjectID("five"));
    EXPECT_FALSE(list.HasNumber(4));
    // 4 lies between the two numbers held, so a search that settled for the nearest record would
    // be caught here.
    EXPECT_EQ(testfailure::FailureOf([&] { list.GetIdOfNumber(4); }), E_INVALIDARG);
    EXPECT_TRUE(list.IsModified());
}

TEST(ImagesList, FindsAFileByItsNameThenByItsTitle)
{
    CImagesList list;
    list.Add(Record("file", 1, QStringLiteral("D:\\Photos\\Ann.JPG"), true));
    // Both records store the same path and differ in the flag alone, so whichever one a search
    // gives shows which rule was applied.
    list.Add(Record("text", 2, QStringLiteral("D:\\Photos\\Ann.JPG"), false));

    EXPECT_EQ(list.FindByFileName(QStringLiteral("ann.jpg")), QList<CObjectID>{CObjectID("file")});
    EXPECT_EQ(list.FindByFileName(QStringLiteral("ANN")), QList<CObjectID>{CObjectID("file")});
    // A record without a file is known by its whole stored text only.
    EXPECT_EQ(list.FindByFileName(QStringLiteral("d:\\photos\\ann.jpg")), QList<CObjectID>{CObjectID("text")});
    EXPECT_TRUE(list.FindByFileName(QStringLiteral("Bob")).isEmpty());
}

// The search by name follows the records added, renumbered and removed after it first ran,
// and gives the images of one name in number order.
TEST(ImagesList, TheSearchByNameFollowsLaterChanges)
{
    CImagesList list;
    list.Add(Record("a", 1, QStringLiteral("/p/Ann.jpg"), true));
    EXPECT_EQ(list.FindByFileName(QStringLiteral("ann.JPG")), QList<CObjectID>{CObjectID("a")});

    list.Add(Record("b", 2, QStringLiteral("/q/ANN.jpg"), true)).Add(Record("c", 3, QStringLiteral("/q/Bob.jpg"), true));
    EXPECT_EQ(list.FindByFileName(QStringLiteral("Ann.jpg")), (QList<CObjectID>{CObjectID("a"), CObjectID("b")}));
    // The record is copied out and handed back through ReplaceAt, which lets the list reorder it:
    // with number 4 it goes behind b (2) and c (3), though it was added first.
    ImageRecord moved = list.GetAt(0);
    moved.Number = 4;
    list.ReplaceAt(0, moved);
    // In number order, whenever each was added.
    EXPECT_EQ(list.FindByFileName(QStringLiteral("ANN.jpg")), (QList<CObjectID>{CObjectID("b"), CObjectID("a")}));
    list.Remove("b");
    EXPECT_EQ(list.FindByFileName(QStringLiteral("ann")), QList<CObjectID>{CObjectID("a")});
    EXPECT_EQ(list.FindByFileName(QStringLiteral("BOB")), QList<CObjectID>{CObjectID("c")});
}

TEST(ImagesList, LooksUpKeysAndGlobalIds)
{
    CImagesList list;
    ImageRecord keyed = Record("12", 1);
    keyed.ImageKey = QStringLiteral("KEY");
    list.Add(keyed).Add(Record("unkeyed", 2));

    EXPECT_EQ(list.GetIdOfKey(QStringLiteral("KEY")), CObjectID("12"));
    // The second record has no key, yet an empty key must not lead to it: records without a key
    // stay out of this lookup.
    EXPECT_FALSE(list.HasKey(QString()));
    // No global id was set on the record, yet the added one has this fixed value, and the lookup
    // below must lead back from it to the same record.
    EXPECT_EQ(list.Get("12").ImageGID, "wgrU12_pd1mqJ6DJm_9nEA");
    EXPECT_EQ(list.GetIdOfGid("wgrU12_pd1mqJ6DJm_9nEA"), CObjectID("12"));
}

// Through the index's growth and removals all over it, every record left is found by its
// number, id (in any spelling the id ordering takes as one), key and global id; on a
// duplicate the earlier record keeps the key, also once the later one is gone.
TEST(ImagesList, FindsEveryRecordLeftThroughGrowthAndRemovals)
{
    CImagesList list;
    constexpr int kCount = 1000;
    for (int n = 1; n <= kCount; ++n) {
        // Id, number and key all derive from n, so the checks below can work out what to expect
        // for a record without keeping a second list.
        ImageRecord record = Record(QByteArray::number(n).constData(), n);
        record.ImageKey = QStringLiteral("K%1").arg(n);
        list.Add(record);
    }
    ImageRecord duplicate = Record("dup", kCount + 1);
    duplicate.ImageKey = QStringLiteral("K7");
    list.Add(duplicate);
    EXPECT_EQ(list.GetIdOfKey(QStringLiteral("K7")), CObjectID("7"));
    list.Remove("dup");
    // Removes 3, 6, ... 999, which is 333 records and leaves 667. The gaps are spread evenly, so
    // each stretch of the index loses entries.
    for (int n = 3; n <= kCount; n += 3)
        list.Remove(QString::number(n));

    ASSERT_EQ(list.GetCount(), kCount - kCount / 3);
    for (int n = 1; n <= kCount; ++n) {
        const bool kept = n % 3 != 0;
        const QString id = QString::number(n);
        EXPECT_EQ(list.HasNumber(n), kept) << n;
        // Leading zeros do not make another id: 007 must find record 7, and 003 must be as absent
        // as 3 is.
        EXPECT_EQ(list.Contains(QStringLiteral("00") + id), kept) << n;
        EXPECT_EQ(list.HasKey(QStringLiteral("K%1").arg(n)), kept) << n;
        if (!kept)
            continue;
        EXPECT_EQ(list.GetIdOfNumber(n), CObjectID(id));
        EXPECT_EQ(list.GetIdOfKey(QStringLiteral("K%1").arg(n)), CObjectID(id));
        // The global id is read from the stored record and looked up again, so the check needs no
        // table of expected values.
        EXPECT_EQ(list.GetIdOfGid(list.Get(id).ImageGID), CObjectID(id));
    }
    EXPECT_FALSE(list.Contains("dup"));
}

TEST(ImagesList, RefusesAnUnknownIdAndKeepsItsRecords)
{
    CImagesList list;
    list.Add(Record("a", 1));
    // Add has marked the list as modified. The flag is cleared here so that the last check would
    // notice a refused call setting it.
    list.SetModified(false);

    EXPECT_EQ(testfailure::FailureOf([&] { list.Remove("b"); }), E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { list.Get("b"); }), E_INVALIDARG);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_FALSE(list.IsModified());
}

TEST(ImagesList, ACopyChangesOnlyItself)
{
    CImagesList list;
    ImageRecord keyed = Record("a", 1, QStringLiteral("a.jpg"));
    keyed.ImageKey = QStringLiteral("K");
    list.Add(keyed).Add(Record("b", 2));
    // The copy takes over the records but starts unmodified, although its source has been changed
    // by Add.
    CImagesList copy = list;
    EXPECT_FALSE(copy.IsModified());

    copy.Remove("a");
    // Written on the copy alone: if the two lists shared their records, the path of b in the
    // original would not be empty below.
    copy.Get("b").FilePath = QStringLiteral("changed");

    EXPECT_TRUE(list.Contains("a"));
    EXPECT_EQ(list.GetIdOfKey(QStringLiteral("K")), CObjectID("a"));
    EXPECT_EQ(list.FindByFileName(QStringLiteral("a.jpg")), QList<CObjectID>{CObjectID("a")});
    EXPECT_TRUE(list.Get("b").FilePath.isEmpty());
    EXPECT_FALSE(copy.Contains("a"));
    EXPECT_FALSE(copy.HasKey(QStringLiteral("K")));
}

TEST(ImagesList, ReplacingMovesARecordToItsNewNumber)
{
    CImagesList list;
    list.Add(Record("a", 1)).Add(Record("b", 2)).Add(Record("c", 3));
    ImageRecord moved = list.GetAt(0);
    // With number 4 the order becomes b, c, a, so a is found at position 2 and number 1 is free
    // again.
    moved.Number = 4;
    list.ReplaceAt(0, moved);

    EXPECT_EQ(list.GetAt(2).ImageID, CObjectID("a"));
    EXPECT_FALSE(list.HasNumber(1));
    list.Reset();
    EXPECT_EQ(list.GetCount(), 0);
    // Emptying the list does not clear the modified flag, so a reset list still counts as changed.
    EXPECT_TRUE(list.IsModified());
}

} // namespace
