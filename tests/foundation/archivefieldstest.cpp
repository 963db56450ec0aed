// The record fields stored records share: version-1 schema words and one-byte flags.
#include "foundation/archive/archivefields.h"

#include "archivebytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::WrittenBy;

// One schema word in stored order, low byte first: {0x07, 0x01} is 0x0107, whose high byte is 1.
struct SchemaCase {
    const char* name;
    Bytes word;
    bool accepted;
};

class Version1Schema : public testing::TestWithParam<SchemaCase> {};

TEST_P(Version1Schema, OnlyHighByteOneIsRead)
{
    Blob blob(GetParam().word);
    if (GetParam().accepted) {
        EXPECT_NO_THROW(ReadVersion1Schema(blob.archive, "record.cpp", 12));
        // Accepted words end here, so the code below deals only with words that must be refused.
        return;
    }
    try {
        // The name and number passed in are expected back in the message as "record.cpp(12)". An
        // exception of another type is not caught and fails the test.
        ReadVersion1Schema(blob.archive, "record.cpp", 12);
        ADD_FAILURE() << "the word was read";
    } catch (const Archive::BadSchema& e) {
        // The refusal names the reader's place, not the helper's.
        EXPECT_NE(std::string(e.what()).find("record.cpp(12)"), std::string::npos) << e.what();
    }
}

// Version0 has its 1 in the low byte, so a reader that looked at the wrong byte would accept it.
INSTANTIATE_TEST_SUITE_P(Words, Version1Schema,
                         testing::Values(SchemaCase{"Version1", {0x00, 0x01}, true},
                                         SchemaCase{"Version1WithLowByte", {0x07, 0x01}, true},
                                         SchemaCase{"Version0", {0x01, 0x00}, false},
                                         SchemaCase{"Version2", {0x00, 0x02}, false}),
                         [](const testing::TestParamInfo<SchemaCase>& info) { return std::string(info.param.name); });

TEST(Version1Schema, AShortWordIsTheEndOfTheFile)
{
    // One byte of the two is there, so the reader must report the end rather than a bad schema.
    Blob blob({0x00});
    EXPECT_THROW(ReadVersion1Schema(blob.archive, "record.cpp", 12), Archive::EndOfFile);
}

TEST(RecordFlag, WritesOneOrZeroAndReadsAnyOtherByteAsTrue)
{
    EXPECT_EQ(WrittenBy([](Archive& archive) {
                  WriteFlag(archive, true);
                  WriteFlag(archive, false);
              }),
              (Bytes{0x01, 0x00}));
    Blob blob({0x00, 0x01, 0x7F});
    EXPECT_FALSE(ReadFlag(blob.archive));
    EXPECT_TRUE(ReadFlag(blob.archive));
    EXPECT_TRUE(ReadFlag(blob.archive));
    // Three flags have used up three bytes, which shows that a flag takes exactly one.
    EXPECT_THROW(ReadFlag(blob.archive), Archive::EndOfFile);
}

} // namespace
