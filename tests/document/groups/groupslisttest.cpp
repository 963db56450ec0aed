/*
 * Checks a list of groups kept by id, along with its lookups from page key to group and from image
 * to groups. Replacing, removing and reading pages all have to keep those lookups in step with the
 * pages, so the tests query them after such changes. The record tests write a list to memory and
 * read it into one that already holds a page, which shows when the old content goes.
 */
#include "document/groups/groupslist.h"

#include "foundation/archive/archive.h"
#include "foundation/archive/archivememory.h"
#include "foundation/archivebytes.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;

CGroup Page(const char* key, const std::vector<const char*>& images)
{
    CGroup page;
    page.GroupPageKey = QString::fromLatin1(key);
    for (const char* image : images)
        page.Images.Append(CGroupImages::IMAGE(CObjectID(QString::fromLatin1(image))));
    return page;
}

std::vector<CObjectID> Ids(const std::vector<const char*>& texts)
{
    std::vector<CObjectID> ids;
    for (const char* text : texts)
        ids.emplace_back(QString::fromLatin1(text));
    return ids;
}

TEST(GroupsList, SetIndexesKeysAndImagesAndAReplacementKeepsTheSharedImages)
{
    CGroupsList list;
    list.Set(QStringLiteral("g1"), Page("K1", {"i1", "i2", "i1"}));
    EXPECT_EQ(list.GetImageIds(QStringLiteral("g1")), Ids({"i1", "i2", "i1"}));
    EXPECT_EQ(list.FindByKey(QStringLiteral("K1")), CObjectID(QStringLiteral("g1")));
    // Keys are matched by case, and a key that is not found gives an empty id instead of raising.
    EXPECT_EQ(list.FindByKey(QStringLiteral("k1")), CObjectID());

    list.Set(QStringLiteral("g1"), Page("K2", {"i2", "i3"}));
    EXPECT_EQ(list.GetImageIds(QStringLiteral("g1")), Ids({"i2", "i3"}));
    // The first page listed i1 twice, so the replacement has to drop the link completely and not
    // just one of two entries. i2 is in both pages and must survive.
    EXPECT_TRUE(list.GetImageGroups(QStringLiteral("i1")).empty());
    EXPECT_EQ(list.FindByKey(QStringLiteral("K1")), CObjectID());
    EXPECT_EQ(list.FindByKey(QStringLiteral("K2")), CObjectID(QStringLiteral("g1")));
}

TEST(GroupsList, RemoveDropsTheKeyAndTheLinksAndAnUnknownIdRaises)
{
    CGroupsList list;
    list.Set(QStringLiteral("g1"), Page("K1", {"i1"}));
    // A page without a key is accepted and shares i1 with g1, so removing g1 must take away its
    // own link and leave this one.
    list.Set(QStringLiteral("g2"), Page("", {"i1"}));
    list.Remove(QStringLiteral("g1"));
    EXPECT_EQ(list.GetIds(), Ids({"g2"}));
    EXPECT_EQ(list.GetImageGroups(QStringLiteral("i1")), Ids({"g2"}));
    EXPECT_EQ(list.FindByKey(QStringLiteral("K1")), CObjectID());
    EXPECT_THROW(list.Remove(QStringLiteral("g1")), CMyException);
    EXPECT_THROW(list.Get(QStringLiteral("g1")), CMyException);
}

TEST(GroupsListRecord, AnEmptyListIsItsWordAndCountAndPagesComeBackInIdOrder)
{
    CGroupsList list;
    ArchiveMemory empty;
    WriteGroupsList(empty, list);
    EXPECT_EQ(Contents(empty), (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x00}));

    // Set in the order b, a, so the expected a, b comes from sorting by id and not from the order
    // of the calls.
    list.Set(QStringLiteral("b"), Page("KB", {"i1"}));
    list.Set(QStringLiteral("a"), Page("KA", {}));
    ArchiveMemory archive;
    WriteGroupsList(archive, list);
    Blob blob(Contents(archive));
    CGroupsList read;
    // Reading replaces the list: this page must be gone afterwards.
    read.Set(QStringLiteral("old"), Page("", {}));
    ReadGroupsList(blob.archive, read);
    EXPECT_EQ(read.GetIds(), Ids({"a", "b"}));
    EXPECT_EQ(read.FindByKey(QStringLiteral("KB")), CObjectID(QStringLiteral("b")));
    EXPECT_EQ(read.GetImageIds(QStringLiteral("b")), Ids({"i1"}));
}

TEST(GroupsListRecord, AListWordOfVersionTwoIsRefusedBeforeAnythingChanges)
{
    Blob blob(Bytes{0x00, 0x02, 0x00, 0x00, 0x00, 0x00});
    CGroupsList read;
    read.Set(QStringLiteral("kept"), Page("", {}));
    EXPECT_THROW(ReadGroupsList(blob.archive, read), Archive::BadSchema);
    // The word has to be checked before the old pages are cleared, or a refused record would leave
    // the list empty.
    EXPECT_EQ(read.GetIds(), Ids({"kept"}));
}

} // namespace
