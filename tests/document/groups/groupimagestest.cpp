/*
 * Checks the image list of a group: its stored form, reading it into a list that already has
 * entries, the refusal of bad schema words, and editing by index. Most cases start from bytes the
 * writer itself produced and then patch single bytes, so they depend on where the schema words sit
 * in the record.
 */
#include "document/groups/groupimages.h"

#include "foundation/archive/archive.h"
#include "foundation/archive/archivememory.h"
#include "foundation/archivebytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testbytes::Blob;
using testbytes::Bytes;

Bytes Written(const CGroupImages& images)
{
    return testbytes::Stored(WriteGroupImages, images);
}

TEST(GroupImages, EmptyListWritesSixBytesAndHasAnEmptyFirstEntry)
{
    const CGroupImages images;
    EXPECT_EQ(Written(images), (Bytes{0x00, 0x01, 0, 0, 0, 0}));
    EXPECT_TRUE(images.GetFirst().ImageID.isEmpty());
    EXPECT_TRUE(images.GetFirst().Description.isEmpty());
}

TEST(GroupImages, ReadingAppendsAndKeepsTheSecondId)
{
    CGroupImages stored;
    stored.Append(CGroupImages::IMAGE(CObjectID("7"), QStringLiteral("left"), CObjectID("extra")));
    stored.Append(CGroupImages::IMAGE(CObjectID("8")));
    Bytes bytes = Written(stored);
    bytes[1] = 0x01;
    bytes[0] = 0xFF; // any word of version 1 reads

    CGroupImages images;
    images.Append(CGroupImages::IMAGE(CObjectID("1")));
    Blob blob(bytes);
    ReadGroupImages(blob.archive, images);
    ASSERT_EQ(images.GetCount(), 3);
    EXPECT_EQ(images.GetAt(0).ImageID, "1");
    EXPECT_EQ(images.GetAt(1), stored.GetAt(0));
    // The second id "extra" travels with its entry, as the comparison above shows, but is not
    // listed among the image ids.
    EXPECT_EQ(images.GetImageIds(), (std::vector<CObjectID>{CObjectID("1"), CObjectID("7"), CObjectID("8")}));
}

TEST(GroupImages, BadWordsAreRejectedAtTheirLines)
{
    CGroupImages stored;
    stored.Append(CGroupImages::IMAGE(CObjectID("7")));
    const Bytes good = Written(stored);
    // Bytes 0 and 1 are the list's word, 2 to 5 the count, 6 and 7 the first entry's word. Offsets
    // 1 and 7 are therefore the two high bytes, and writing 2 there turns one word into version 2
    // while the other stays valid.
    const std::pair<std::size_t, const char*> cases[] = {{1, "groupimages(81)"}, {7, "groupimages(57)"}};
    for (const auto& [offset, place] : cases) {
        Bytes bytes = good;
        bytes[offset] = 0x02;
        Blob blob(bytes);
        CGroupImages images;
        try {
            ReadGroupImages(blob.archive, images);
            ADD_FAILURE() << "no exception for " << place;
        } catch (const Archive::BadSchema& e) {
            EXPECT_NE(std::string(e.what()).find(place), std::string::npos) << e.what();
        }
    }
}

TEST(GroupImages, CopiesStayApartAndEditsKeepOrder)
{
    CGroupImages images;
    images.Append(CGroupImages::IMAGE(CObjectID("1")));
    images.InsertAt(0, CGroupImages::IMAGE(CObjectID("0")));
    const CGroupImages copy = images;
    images.GetAt(1).Description = QStringLiteral("changed");
    // An index past the end or below zero must leave the list as it is; the count is still two
    // when entry 0 is removed below.
    images.RemoveAt(5);
    images.RemoveAt(-1);
    EXPECT_TRUE(copy.GetAt(1).Description.isEmpty());
    images.RemoveAt(0);
    EXPECT_EQ(images.GetFirst().ImageID, "1");
    EXPECT_EQ(copy.GetCount(), 2);
}

} // namespace
