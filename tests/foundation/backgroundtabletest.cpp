/*
 * Checks how a BackgroundTable is stored in an archive, what reading does to the table it fills,
 * and which errors its own methods raise. The stored list is a schema word, a signed 32-bit count
 * and the records; each record holds a key and its data, both led by a schema word of their own.
 * Read feeds literal bytes through ReadBackgrounds, and testbytes::WrittenBy collects what
 * WriteBackgrounds produces.
 */
#include "foundation/records/backgroundtable.h"

#include "archivebytes.h"
#include "failureof.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

namespace {

using testbytes::Bytes;

BackgroundTable Read(const Bytes& bytes)
{
    testbytes::Blob blob(bytes);
    BackgroundTable table;
    // The table starts with an entry, so the tests can tell replacing the contents from adding to
    // them.
    table.Set("stale", BackgroundRecord{"old", "", 0});
    ReadBackgrounds(blob.archive, table);
    return table;
}

TEST(BackgroundTable, AnEmptyTableIsTheSchemaWordAndACountOfZero)
{
    const BackgroundTable table;
    EXPECT_EQ(testbytes::WrittenBy([&](Archive& archive) { WriteBackgrounds(archive, table); }),
              (Bytes{0x00, 0x01, 0, 0, 0, 0}));
}

struct CountCase {
    const char* name;
    Bytes count;
};

class EmptyCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(EmptyCounts, ReadAsAnEmptyTable)
{
    Bytes bytes{0x00, 0x01};
    bytes.insert(bytes.end(), GetParam().count.begin(), GetParam().count.end());
    EXPECT_EQ(Read(bytes).GetCount(), 0);
}

// The count is signed: four 0xFF bytes are -1, and 0x80 in the top byte is the lowest 32-bit
// value. Both must read as no records, not as billions.
INSTANTIATE_TEST_SUITE_P(BackgroundTable, EmptyCounts,
                         ::testing::Values(CountCase{"Zero", {0, 0, 0, 0}}, CountCase{"Negative", {0xFF, 0xFF, 0xFF, 0xFF}},
                                           CountCase{"MostNegative", {0, 0, 0, 0x80}}),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST(BackgroundTable, RecordsRoundTripInKeyOrderAndARepeatedKeyKeepsTheLaterRecord)
{
    BackgroundTable table;
    // The keys go in as "10", then "9", so the expected bytes can't come from insertion order.
    // Comparing them as text would also put "10" first.
    table.Set("10", BackgroundRecord{"ten", "x", 7});
    table.Set("9", BackgroundRecord{"nine", "", 0});
    const Bytes written = testbytes::WrittenBy([&](Archive& archive) { WriteBackgrounds(archive, table); });
    // Numeric ids order numerically: "9" before "10".
    const Bytes expected{0x00, 0x01, 2, 0, 0, 0,
                         0x00, 0x01, 1, '9', 0x00, 0x01, 4, 'n', 'i', 'n', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         0x00, 0x01, 2, '1', '0', 0x00, 0x01, 3, 't', 'e', 'n', 1, 'x', 7, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(written, expected);
    const BackgroundTable read = Read(written);
    EXPECT_FALSE(read.Contains("stale"));
    EXPECT_EQ(read.Get("10"), (BackgroundRecord{"ten", "x", 7}));

    // Both records have the key "a", so the count in the data is 2 but the table ends up with one
    // entry. The closing 9, 9, 9, 9 sits where the writer puts four zeros, and it has no effect on
    // the record read.
    const BackgroundTable repeated = Read(Bytes{0x00, 0x01, 2, 0, 0, 0,
                                                0x00, 0x01, 1, 'a', 0x00, 0x01, 1, '1', 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                0x00, 0x01, 1, 'a', 0x00, 0x01, 1, '2', 0, 5, 0, 0, 0, 9, 9, 9, 9});
    EXPECT_EQ(repeated.GetCount(), 1);
    EXPECT_EQ(repeated.Get("a"), (BackgroundRecord{"2", "", 5}));
}

TEST(BackgroundTable, ASchemaOfAnotherVersionIsRefusedKeepingWhatWasRead)
{
    // The list's own schema word differs, so reading stops before the table is touched and "kept"
    // survives.
    testbytes::Blob list(Bytes{0x00, 0x02, 0, 0, 0, 0});
    BackgroundTable table;
    table.Set("kept", BackgroundRecord{});
    EXPECT_THROW(ReadBackgrounds(list.archive, table), Archive::BadSchema);
    EXPECT_TRUE(table.Contains("kept"));

    // The list header is good, and the second record fails at its inner schema word. By then the
    // old contents are gone and the first record is stored, so "a" is present and "kept" is not. A
    // caller that catches the error holds a partly filled table.
    testbytes::Blob record(Bytes{0x00, 0x01, 2, 0, 0, 0,
                                 0x00, 0x01, 1, 'a', 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0x00, 0x01, 1, 'b', 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_THROW(ReadBackgrounds(record.archive, table), Archive::BadSchema);
    EXPECT_TRUE(table.Contains("a"));
    EXPECT_FALSE(table.Contains("kept"));

    // One record is promised, but the data ends after its key.
    testbytes::Blob shortList(Bytes{0x00, 0x01, 1, 0, 0, 0, 0x00, 0x01, 1, 'a'});
    EXPECT_THROW(ReadBackgrounds(shortList.archive, table), Archive::EndOfFile);
}

TEST(BackgroundTable, MissingKeysAndInvalidIteratorsRaise)
{
    BackgroundTable table;
    EXPECT_EQ(testfailure::FailureOf([&] { table.Get("x"); }), E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { table.Remove("x"); }), E_INVALIDARG);
    CObjectID id;
    BackgroundRecord record;
    // In an empty table Begin points at no record, so GetRecord has nothing to give and raises
    // E_HANDLE, unlike the E_INVALIDARG of a missing key.
    EXPECT_EQ(testfailure::FailureOf([&] { table.Begin().GetRecord(id, record); }), E_HANDLE);
    table.Set("x", BackgroundRecord{"c", "", 0});
    table.Clear();
    EXPECT_FALSE(table.Contains("x"));
}

} // namespace
