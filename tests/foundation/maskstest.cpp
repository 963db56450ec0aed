/*
 * Exercises CMasks, a table of mask records keyed by id, through its look-ups, its walk in id
 * order and its stored form. Expected bytes are spelled out, and kOneMask serves both as the
 * result of a write and as the input of a read. The modified flag is followed along the way, since
 * changes and reads set it and refused calls must not.
 */
#include "foundation/graphics/masks.h"

#include "archivebytes.h"
#include "failureof.h"
#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

namespace {

using testbytes::Bytes;

// One entry "m" with code "c", text "t" and number 7.
const Bytes kOneMask = {0x00, 0x01, 1, 0, 0, 0, 0x00, 0x01, 1, 'm', 0x00, 0x01, 1, 'c', 1, 't', 7, 0, 0, 0, 0, 0, 0, 0};

TEST(Masks, AnswersUnknownIdsWithErrorsAndChangesNothing)
{
    CMasks masks;
    EXPECT_EQ(testfailure::FailureOf([&] { masks.Get("x"); }), E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { masks.Remove("x"); }), E_INVALIDARG);
    // Neither refused call above may mark the table as changed.
    EXPECT_FALSE(masks.IsModified());
    CObjectID id;
    MaskRecord record;
    // Begin() of an empty table is an iterator without an entry. Using it is reported as E_HANDLE,
    // which sets it apart from the E_INVALIDARG of an unknown id.
    EXPECT_EQ(testfailure::FailureOf([&] { masks.Begin().GetRecord(id, record); }), E_HANDLE);

    masks.Set("m", MaskRecord{"first", "", 0});
    // Setting an id that is present replaces its record, so a single Remove is enough to make "m"
    // disappear.
    masks.Set("m", MaskRecord{"second", "", 0});
    EXPECT_TRUE(masks.IsModified());
    EXPECT_EQ(masks.Get("m").Code, "second");
    masks.Remove("m");
    EXPECT_FALSE(masks.Contains("m"));
}

TEST(Masks, WritesEntriesInIdOrder)
{
    CMasks masks;
    masks.Set("b", MaskRecord{"B", "", 0});
    masks.Set("a", MaskRecord{"A", "", 0});
    std::vector<CObjectID> ids;
    // Next belongs to the table and returns a new iterator; the walk ends when that iterator is no
    // longer valid.
    for (auto it = masks.Begin(); it.IsValid(); it = masks.Next(it)) {
        CObjectID id;
        MaskRecord record;
        it.GetRecord(id, record);
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<CObjectID>{"a", "b"}));

    CMasks one;
    one.Set("m", MaskRecord{"c", "t", 7});
    ArchiveMemory archive;
    one.Write(archive);
    EXPECT_EQ(testbytes::Contents(archive), kOneMask);
}

TEST(Masks, ReadsInPlaceKeepingTheLastOfARepeatedId)
{
    // Two entries share the id "m", with the codes "1" and "2"; the later one wins.
    testbytes::Blob blob(Bytes{0x00, 0x01, 2, 0, 0, 0,
                               0x00, 0x01, 1, 'm', 0x00, 0x01, 1, '1', 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0x00, 0x01, 1, 'm', 0x00, 0x01, 1, '2', 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    CMasks masks;
    masks.Set("old", MaskRecord{});
    // Set has raised the flag, so it is lowered here to show that Read raises it by itself.
    masks.SetModified(false);
    masks.Read(blob.archive);
    EXPECT_FALSE(masks.Contains("old"));
    EXPECT_EQ(masks.Get("m").Code, "2");
    EXPECT_TRUE(masks.IsModified());

    testbytes::Blob same(kOneMask);
    masks.Read(same.archive);
    EXPECT_EQ(masks.Get("m"), (MaskRecord{"c", "t", 7}));
}

TEST(Masks, RefusesAnEntryOfAnotherVersionAndKeepsWhatWasRead)
{
    // Both entries have the same id form, but the record of "b" opens with another schema word
    // than that of "a".
    testbytes::Blob blob(Bytes{0x00, 0x01, 2, 0, 0, 0,
                               0x00, 0x01, 1, 'a', 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0x00, 0x01, 1, 'b', 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    CMasks masks;
    EXPECT_THROW(masks.Read(blob.archive), Archive::BadSchema);
    EXPECT_TRUE(masks.Contains("a"));
    // The id "b" precedes the refused record in the stream; it must not leave a half-read entry
    // behind.
    EXPECT_FALSE(masks.Contains("b"));

    // A count of 0 or less is no entry.
    testbytes::Blob negative(Bytes{0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF});
    // The count reads as -1. The read succeeds and still empties the table, so "a" from the failed
    // read is gone as well.
    masks.Read(negative.archive);
    EXPECT_EQ(masks.GetCount(), 0);
}

} // namespace
