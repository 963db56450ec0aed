/*
 * Checks when a CGroupCopies counts as empty, which bytes it is stored as, and which schema words
 * its reader takes. The byte lists are spelled out by hand and compared with or fed to an
 * in-memory archive, so a change to the stored form shows up here.
 */
#include "document/groups/groupcopies.h"

#include "foundation/archive/archive.h"
#include "foundation/archive/archivememory.h"
#include "foundation/archivebytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;

TEST(GroupCopies, EmptyOnlyWhenAllFourFieldsAreZero)
{
    EXPECT_TRUE(CGroupCopies().IsEmpty());
    EXPECT_FALSE((CGroupCopies{0, 0, 0, 1}).IsEmpty());
    EXPECT_FALSE((CGroupCopies{0, 0, 1, 0}).IsEmpty());
    CGroupCopies copies{3, 2, 1, 4};
    copies.Clear();
    EXPECT_TRUE(copies.IsEmpty());
}

TEST(GroupCopies, StoredFormIsTheWordThenTheFourFields)
{
    ArchiveMemory archive;
    WriteGroupCopies(archive, CGroupCopies{3, -2, 5, 0x01020304});
    // The first and last fields take four bytes and the two between them take two, low byte first,
    // so -2 is stored as FE FF.
    EXPECT_EQ(Contents(archive), (Bytes{0x00, 0x01, 3, 0, 0, 0, 0xFE, 0xFF, 5, 0, 4, 3, 2, 1}));
}

TEST(GroupCopies, AnyWordOfVersionOneReadsAndAnyOtherIsRejected)
{
    // The high byte decides: 0x01FF reads like 0x0100, while 0x0200 raises.
    Blob accepted(Bytes{0xFF, 0x01, 3, 0, 0, 0, 7, 0, 1, 0, 0, 0, 0, 0});
    CGroupCopies copies;
    ReadGroupCopies(accepted.archive, copies);
    EXPECT_EQ(copies, (CGroupCopies{3, 7, 1, 0}));

    Blob rejected(Bytes{0x00, 0x02, 3, 0, 0, 0, 7, 0, 1, 0, 0, 0, 0, 0});
    try {
        ReadGroupCopies(rejected.archive, copies);
        FAIL() << "no exception";
    } catch (const Archive::BadSchema& e) {
        EXPECT_NE(std::string(e.what()).find("groupcopies(44)"), std::string::npos) << e.what();
    }
}

} // namespace
