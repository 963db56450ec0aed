/*
 * Pins down when tag codes count as equal and in which bytes DetailTagCodes is archived. The byte
 * check writes a new record; the round trip writes, seeks to the start and reads into a second
 * record whose fifth entry was set beforehand. Damaged records are given as raw bytes, and the
 * reader has to throw the matching exception while keeping what it had read by then.
 */
#include "document/details/detailstags.h"

#include "foundation/archive/archive.h"
#include "foundation/archivebytes.h"
#include "foundation/archive/archivememory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;

TagCode Code(bool isNull, const char* text)
{
    return TagCode{isNull, QString::fromUtf8(text)};
}

struct EntryPair {
    const char* name;
    TagCode left;
    TagCode right;
    bool equal;
};

class TagCodeEquality : public ::testing::TestWithParam<EntryPair> {};

TEST_P(TagCodeEquality, ComparesTextsOnlyWhenNotNull)
{
    EXPECT_EQ(GetParam().left == GetParam().right, GetParam().equal);
}

// Two null codes are equal whatever their texts, while null and an empty text stay distinct. Texts
// compare case-sensitively.
INSTANTIATE_TEST_SUITE_P(
    Entries, TagCodeEquality,
    ::testing::Values(EntryPair{"NullWithDifferentTexts", Code(true, "@Last"), Code(true, "@First"), true},
                      EntryPair{"TextsDifferingInCase", Code(false, "@Last"), Code(false, "@LAST"), false},
                      EntryPair{"SameText", Code(false, "@Last\r@First"), Code(false, "@Last\r@First"), true},
                      EntryPair{"NullAgainstEmpty", Code(true, ""), Code(false, ""), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetailTagCodes, NewRecordsAreEqualAndAnyEntryMakesADifference)
{
    EXPECT_EQ(DetailTagCodes(), DetailTagCodes());
    for (int i = 0; i < DetailTagCodes::kEntryCount; ++i) {
        DetailTagCodes changed;
        // A new entry cannot be null, or its text would not count and the change would go unseen.
        // The loop also covers the entry that is not archived.
        changed.Entries[static_cast<std::size_t>(i)].Text = "x";
        EXPECT_FALSE(changed == DetailTagCodes()) << "entry " << i;
    }
}

TEST(DetailTagCodesRecord, ANewRecordIsEighteenBytes)
{
    ArchiveMemory archive;
    WriteDetailTagCodes(archive, DetailTagCodes());
    // Two bytes for the record and four for each of the four stored entries give 2 + 4 * 4 = 18.
    EXPECT_EQ(Contents(archive), (Bytes{0x00, 0x01,
                                        0x00, 0x01, 0x00, 0x00,
                                        0x00, 0x01, 0x00, 0x00,
                                        0x00, 0x01, 0x00, 0x00,
                                        0x00, 0x01, 0x00, 0x00}));
}

TEST(DetailTagCodesRecord, FourEntriesGoAndComeBackTheFifthKeepsItsValue)
{
    DetailTagCodes written;
    written.Entries[0] = Code(false, "@Last");
    written.Entries[1] = Code(false, "@Last, @First\r@Grade");
    written.Entries[2] = Code(true, "ignored");
    written.Entries[3] = Code(false, "Gr\u00e5de \u4e2d");
    written.Entries[4] = Code(false, "friendly, not stored");
    ArchiveMemory archive;
    WriteDetailTagCodes(archive, written);
    archive.Seek(0, Archive::Begin);

    DetailTagCodes read;
    // Null here but not in the written record, so a fifth entry taken from the archive would show.
    read.Entries[4] = Code(true, "kept");
    ReadDetailTagCodes(archive, read);
    for (int i = 0; i < DetailTagCodes::kStoredEntryCount; ++i) {
        const auto entry = static_cast<std::size_t>(i);
        // Flag and text are compared one by one, since == would skip the text of the null third
        // entry, which is archived as well.
        EXPECT_EQ(read.Entries[entry].IsNull, written.Entries[entry].IsNull) << "entry " << i;
        EXPECT_EQ(read.Entries[entry].Text, written.Entries[entry].Text) << "entry " << i;
    }
    EXPECT_EQ(read.Entries[4], Code(true, "kept"));
}

struct BadRecord {
    const char* name;
    Bytes bytes;
    bool badSchema; // else a short read
    const char* firstEntryText;
};

class DetailTagCodesBadRecord : public ::testing::TestWithParam<BadRecord> {};

TEST_P(DetailTagCodesBadRecord, IsRefusedKeepingTheEntriesRead)
{
    Blob blob(GetParam().bytes);
    DetailTagCodes read;
    // Stays in place when reading stops before the first text, and gives way to A once the first
    // entry was read in full.
    read.Entries[0].Text = "before";
    if (GetParam().badSchema)
        EXPECT_THROW(ReadDetailTagCodes(blob.archive, read), Archive::BadSchema);
    else
        EXPECT_THROW(ReadDetailTagCodes(blob.archive, read), Archive::EndOfFile);
    EXPECT_EQ(read.Entries[0].Text.toStdString(), GetParam().firstEntryText);
}

INSTANTIATE_TEST_SUITE_P(
    Records, DetailTagCodesBadRecord,
    ::testing::Values(BadRecord{"RecordOfSchemaTwo", {0x00, 0x02}, true, "before"},
                      BadRecord{"EntryOfSchemaTwo", {0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 'A', 0x00, 0x02}, true, "A"},
                      BadRecord{"FlagMissing", {0x00, 0x01, 0x00, 0x01}, false, "before"},
                      BadRecord{"SecondEntryCut", {0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 'A', 0x00, 0x01, 0x00}, false, "A"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
