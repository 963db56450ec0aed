/*
 * Checks the ordering, hashing and storage of object ids, and the making of id text from GUIDs.
 * The ordering has a numeric and a text part, and ordered maps and hashed indexes must agree on
 * which ids are one key, while operator== still compares the text. The storage tests write ids to
 * an archive and read them back, or feed in prepared bytes to check the schema word.
 */
#include "foundation/archive/objectid.h"
#include "foundation/archive/objectidmap.h"

#include "archivebytes.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QStringList>

#include <array>
#include <map>
#include <string>

namespace {

using testbytes::Bytes;
using testbytes::Contents;

struct OrderCase {
    const char* name;
    const char16_t* left;
    const char16_t* right;
    bool less;
};

// Used by GoogleTest to name the case when it prints the parameter.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class IdOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(IdOrder, FollowsTheNumericThenTextRule)
{
    const CObjectID left = QString::fromUtf16(GetParam().left);
    const CObjectID right = QString::fromUtf16(GetParam().right);
    EXPECT_EQ(left < right, GetParam().less);
    // The other operators must follow from operator<: > is the same question with the sides
    // swapped, >= its negation.
    EXPECT_EQ(right > left, GetParam().less);
    EXPECT_EQ(left >= right, !GetParam().less);
}

// Numeric ids come before text ids and compare as unsigned 32-bit numbers, so "-1" counts as
// 4294967295 and is not below "4294967294". A leading blank or sign is allowed, a trailing blank
// is not. Ten digits above the range, eleven digits or an empty id make a text, and texts compare
// by UTF-16 code unit, with a prefix before the longer id.
INSTANTIATE_TEST_SUITE_P(
    Pairs, IdOrder,
    ::testing::Values(
        OrderCase{"NineBeforeTen", u"9", u"10", true},
        OrderCase{"TenBeforeNineA", u"10", u"9a", true},
        OrderCase{"TextNotBeforeNumber", u"9a", u"10", false},
        OrderCase{"TextOrder", u"abc", u"abd", true},
        OrderCase{"CodeUnitOrderPutsUpperFirst", u"B", u"a", true},
        OrderCase{"ShorterPrefixFirst", u"ab", u"abc", true},
        OrderCase{"MaxUnsignedIsNumeric", u"4294967295", u"a", true},
        OrderCase{"MaxUnsignedAboveSmaller", u"4294967295", u"4294967294", false},
        OrderCase{"TenDigitsAboveTheRangeSortAsText", u"9999999999", u"4294967295", false},
        OrderCase{"TenDigitsAboveTheRangeAmongTexts", u"9999999999", u"A", true},
        OrderCase{"ElevenDigitsSortAsText", u"00000000001", u"2", false},
        OrderCase{"EmptyIsNotNumeric", u"", u"5", false},
        OrderCase{"EmptyFirstAmongTexts", u"", u"A", true},
        OrderCase{"LeadingSpaceAndPlusAreNumeric", u" 7", u"+8", true},
        OrderCase{"MinusWrapsModulo2To32", u"-1", u"4294967294", false},
        OrderCase{"HexIsText", u"0x1A", u"zzz", true},
        OrderCase{"TrailingTextIsText", u"12a", u"99", false},
        OrderCase{"SignAloneIsText", u"+", u"1", false},
        OrderCase{"TrailingSpaceIsText", u"7 ", u"8", false},
        OrderCase{"LongIdsByCodeUnit", u"Zbcdefghijklmnopqrstuv", u"abcdefghijklmnopqrstuv", true},
        OrderCase{"LongIdPrefixFirst", u"abcdefghijklmnopqrstu", u"abcdefghijklmnopqrstuv", true},
        OrderCase{"LongIdsHighUnitsLast", u"\u00e9bcdefghijklmnopqrstu", u"zbcdefghijklmnopqrstu", false},
        OrderCase{"ElevenDigitsAgainstLongText", u"00000000001", u"abcdefghijklmnopqrstuv", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    const char16_t* left;
    const char16_t* right;
    // Whether both ids must fall on one key in ordered and hashed containers alike.
    bool oneKey;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class IdHashedKey : public ::testing::TestWithParam<KeyCase> {};

// A hashed index must take two ids as one key exactly when the ordering does.
TEST_P(IdHashedKey, AgreesWithTheOrdering)
{
    const CObjectID left = QString::fromUtf16(GetParam().left);
    const CObjectID right = QString::fromUtf16(GetParam().right);
    // An ordered map treats two ids as one key when neither is less than the other. The assertion
    // below first checks that the table agrees with the ordering, then the hashed side is held to
    // the same answer.
    const bool orderedAsOne = !(left < right) && !(right < left);
    ASSERT_EQ(orderedAsOne, GetParam().oneKey);
    EXPECT_EQ(CObjectIDEquivalent()(left, right), GetParam().oneKey);
    EXPECT_EQ(CObjectIDEquivalent()(right, left), GetParam().oneKey);
    // Hashes must match only for equal keys. Different keys may share a hash, so nothing is asked
    // of them here.
    if (GetParam().oneKey) {
        EXPECT_EQ(CObjectIDHash()(left), CObjectIDHash()(right));
        EXPECT_EQ(CObjectIDSpreadHash()(left), CObjectIDSpreadHash()(right));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, IdHashedKey,
    ::testing::Values(KeyCase{"SameText", u"abc", u"abc", true},
                      KeyCase{"LeadingZeros", u"7", u"007", true},
                      KeyCase{"PlusSign", u"7", u"+7", true},
                      KeyCase{"LeadingSpace", u"7", u" 7", true},
                      KeyCase{"MinusWrapsToTheSameNumber", u"-1", u"4294967295", true},
                      KeyCase{"TrailingSpaceIsText", u"7", u"7 ", false},
                      KeyCase{"OtherNumber", u"7", u"8", false},
                      KeyCase{"CaseCounts", u"abc", u"ABC", false},
                      KeyCase{"EmptyIds", u"", u"", true},
                      KeyCase{"EmptyAndZero", u"", u"0", false},
                      KeyCase{"ElevenDigitsAreText", u"00000000007", u"7", false},
                      KeyCase{"LongIdsSame", u"abcdefghijklmnopqrstuv", u"abcdefghijklmnopqrstuv", true},
                      KeyCase{"LongIdsDifferLast", u"abcdefghijklmnopqrstuv", u"abcdefghijklmnopqrstuw", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectId, EquivalentNumbersAreOneKeyButEqualityStaysText)
{
    std::map<CObjectID, int> byId;
    // "7", "007" and "+7" all have the numeric value 7, so the later assignments overwrite the
    // first entry's value instead of adding entries.
    byId[CObjectID("7")] = 1;
    byId[CObjectID("007")] = 2;
    byId[CObjectID("+7")] = 3;
    EXPECT_EQ(byId.size(), 1u);
    EXPECT_EQ(byId.begin()->second, 3);
    // Containers that compare with operator== would therefore keep these two ids apart.
    EXPECT_NE(CObjectID("7"), CObjectID("007"));
}

TEST(ObjectId, SortsSqlIdsByNumberBeforeTextIds)
{
    std::map<CObjectID, int> byId;
    for (const char* id : {"b", "10", "", "9a", "9", "100", "A"})
        byId[CObjectID(id)] = 0;
    QStringList order;
    for (const auto& entry : byId)
        order << entry.first;
    // The numbers 9, 10 and 100 come first by value. The texts follow by code unit: the empty id,
    // then '9', 'A' and 'b'.
    EXPECT_EQ(order, (QStringList{"9", "10", "100", "", "9a", "A", "b"}));
}

TEST(ObjectId, IsStoredWithItsSchemaWord)
{
    ArchiveMemory archive;
    CObjectID::Write(archive, CObjectID("123"));
    CObjectID::Write(archive, CObjectID(QStringLiteral("caf\u00E9")));
    // The schema word is written before each id. "123" follows with a one-byte length and single
    // bytes; the second id has the wide-string mark FF FE FF, a length of 4 and two bytes per
    // character, low byte first.
    EXPECT_EQ(Contents(archive), (Bytes{0x00, 0x01, 0x03, '1', '2', '3', 0x00, 0x01, 0xFF, 0xFE, 0xFF, 0x04, 'c', 0,
                                        'a', 0, 'f', 0, 0xE9, 0}));
    // Writing left the archive at its end, so it must go back before reading. The reads then have
    // to come in the order of the writes.
    archive.Seek(0, Archive::Begin);
    CObjectID id;
    CObjectID::Read(archive, id);
    EXPECT_EQ(id, CObjectID("123"));
    CObjectID::Read(archive, id);
    EXPECT_EQ(id, QStringLiteral("caf\u00E9"));
}

struct SchemaCase {
    const char* name;
    // The raw archive bytes: schema word with the low byte first, then the text's length and the
    // text.
    Bytes stored;
    bool accepted;
};

void PrintTo(const SchemaCase& c, std::ostream* os) { *os << c.name; }

class IdSchema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(IdSchema, AcceptsVersionOneOnly)
{
    testbytes::Blob blob(GetParam().stored);
    CObjectID id;
    if (GetParam().accepted) {
        CObjectID::Read(blob.archive, id);
        EXPECT_EQ(id, CObjectID("x"));
    } else {
        try {
            CObjectID::Read(blob.archive, id);
            FAIL() << "no exception";
        } catch (const Archive::BadSchema& e) {
            // The message must name the source file that raised the exception; the line number is
            // left open.
            EXPECT_NE(std::string(e.what()).find("objectid.cpp("), std::string::npos) << e.what();
        }
    }
}

// The version sits in the high byte of the word: 0x0100 and 0x01FF both count as version 1, while
// 0x0200 and 0x0000 are refused.
INSTANTIATE_TEST_SUITE_P(Words, IdSchema,
                         ::testing::Values(SchemaCase{"V1", {0x00, 0x01, 0x01, 'x'}, true},
                                           SchemaCase{"V1LowByteIgnored", {0xFF, 0x01, 0x01, 'x'}, true},
                                           SchemaCase{"V2", {0x00, 0x02, 0x01, 'x'}, false},
                                           SchemaCase{"V0", {0x00, 0x00, 0x01, 'x'}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GuidCase {
    const char* name;
    std::array<std::uint8_t, 16> bytes;
    const char* text;
};

void PrintTo(const GuidCase& c, std::ostream* os) { *os << c.name; }

class GuidText : public ::testing::TestWithParam<GuidCase> {};

// 16 bytes are 128 bits, which take 22 characters of 6 bits without padding. The last one carries
// only 2 bits: for all ones these are 110000 = 48, 'w', after 21 characters of value 63, written
// as dashes.
TEST_P(GuidText, IsUnpaddedBase64WithDashForSlash)
{
    EXPECT_EQ(GuidToBase64Text(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes16, GuidText,
    ::testing::Values(
        GuidCase{"Nil", {}, "AAAAAAAAAAAAAAAAAAAAAA"},
        GuidCase{"AllOnes", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                             0xFF},
                 "---------------------w"},
        GuidCase{"PlusStays", {0xFB, 0xFF, 0xBF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "+-+-AAAAAAAAAAAAAAAAAA"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuidTextOfAGuid, TakesItsFieldsInMemoryOrder)
{
    constexpr GUID bitmapClass = {0xA572BAD2, 0xE936, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
    // The expected text relies on little-endian fields: the first byte encoded is 0xD2, the low
    // byte of the first field, and its upper six bits, 110100 = 52, give '0'.
    EXPECT_EQ(GuidToBase64Text(bitmapClass), "0rpypTbp0BG12KAzLpAhTw");
    // A zero GUID still gives the full 22 characters and not an empty text.
    EXPECT_EQ(GuidToBase64Text(GUID{}), std::string(22, 'A'));
}

} // namespace
