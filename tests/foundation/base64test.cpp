/*
 * Checks Base64 encoding and decoding and MD5 digests against fixed expected texts, through small
 * helpers that turn Qt byte arrays and digests into std::string. The decoding and digest tests run
 * once per row of a table, and the row's name becomes the test's name. Each digest row is computed
 * both in one call and byte by byte through a context, which goes through Init, Update and Final
 * in that order. The last test joins both halves: a digest written as URL-safe Base64 without
 * padding.
 */
#include "foundation/archive/base64.h"

#include "foundation/archive/md5.h"

#include <QByteArray>

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Encode(const QByteArray& bytes, bool urlSafe)
{
    return Base64Encode(bytes.constData(), static_cast<std::size_t>(bytes.size()), urlSafe);
}

std::string Hex(std::span<const std::uint8_t, 16> digest)
{
    return QByteArray(reinterpret_cast<const char*>(digest.data()), 16).toHex().toStdString();
}

TEST(Base64Encode, PadsEveryGroupWithEitherAlphabet)
{
    EXPECT_EQ(Encode("abc", false), "YWJj");
    EXPECT_EQ(Encode("a", false), "YQ==");
    EXPECT_EQ(Encode("a", true), "YQ==");
    EXPECT_EQ(Encode("ab", true), "YWI=");
    EXPECT_EQ(Encode("", true), "");
    // The bytes FB FF BF split into the six-bit values 62, 63, 62, 63, the two places where the
    // alphabets differ. The length is passed explicitly, so the array doesn't depend on a
    // terminator.
    const QByteArray high("\xFB\xFF\xBF", 3);
    EXPECT_EQ(Encode(high, false), "+/+/");
    EXPECT_EQ(Encode(high, true), "-_-_");
}

struct DecodeCase {
    const char* name;
    const char* text;
    bool ok;
    QByteArray bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; a failure then prints the row's name.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Base64DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Base64DecodeTest, Decodes)
{
    const DecodeCase& c = GetParam();
    // Starts non-empty, so a successful decode has to replace the old content, even when the
    // result is empty. After a failure the content isn't checked.
    QByteArray bytes = "stale";
    EXPECT_EQ(Base64Decode(c.text, bytes), c.ok);
    if (c.ok) {
        EXPECT_EQ(bytes, c.bytes);
    }
}

// In "YW=j" the inner pad counts as six zero bits: 24, 22, 0, 35 give the bytes 61 60 23. In "YR"
// the second character is 17, whose low four bits don't fill a byte and are dropped. Five
// characters leave one over, and its six bits can't make a byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, Base64DecodeTest,
    ::testing::Values(DecodeCase{"Empty", "", true, QByteArray()},
                      DecodeCase{"TwoCharacters", "YQ", true, "a"},
                      DecodeCase{"TwoCharactersPadded", "YQ==", true, "a"},
                      DecodeCase{"ThreeCharacters", "YWI", true, "ab"},
                      DecodeCase{"FullGroups", "YWJjZGVm", true, "abcdef"},
                      DecodeCase{"MixedAlphabets", "+/-_", true, QByteArray("\xFB\xFF\xBF", 3)},
                      DecodeCase{"InnerPadIsZero", "YW=j", true, "a`#"},
                      DecodeCase{"LeftoverBitsIgnored", "YR", true, "a"},
                      DecodeCase{"SingleCharacter", "Y", false, {}},
                      DecodeCase{"OnlyPadding", "==", false, {}},
                      DecodeCase{"FiveCharacters", "YWJjZ", false, {}},
                      DecodeCase{"Blank", "YW Jj", false, {}},
                      DecodeCase{"LineBreak", "YWJj\n", false, {}},
                      DecodeCase{"OtherCharacter", "YW*j", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DigestCase {
    const char* name;
    QByteArray input;
    const char* hex;
};

void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }

class MD5Test : public ::testing::TestWithParam<DigestCase> {};

// The test suite of RFC 1321, one-shot and fed piece by piece.
TEST_P(MD5Test, GivesTheReferenceDigest)
{
    const DigestCase& c = GetParam();
    EXPECT_EQ(Hex(MD5OfByteArray(c.input)), c.hex);

    MD5Context context;
    context.Init();
    // The 80-digit row crosses MD5's 64-byte block, so buffering between calls matters; the empty
    // row goes from Init straight to Final.
    for (const char byte : c.input)
        context.Update(&byte, 1);
    std::array<std::uint8_t, 16> digest{};
    context.Final(digest);
    EXPECT_EQ(Hex(digest), c.hex);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc1321, MD5Test,
    ::testing::Values(DigestCase{"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
                      DigestCase{"A", "a", "0cc175b9c0f1b6a831c399e269772661"},
                      DigestCase{"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
                      DigestCase{"Alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                      DigestCase{"EightyDigits",
                                 "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                                 "57edf4a22be3c955ac49da2e2107b67a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeDigest, WritesTwentyTwoUrlSafeCharacters)
{
    EXPECT_EQ(EncodeDigest(MD5OfByteArray(QByteArray())), "1B2M2Y8AsgTpgAmY7PhCfg");

    // Digests whose Base64 form holds the two characters the URL-safe alphabet replaces.
    std::array<std::uint8_t, 16> high{};
    high.fill(0xFF);
    const std::string text = EncodeDigest(high);
    // 128 bits fill 21 characters of six bits and leave two. These ones, followed by four zero
    // bits, make 48, which is "w".
    EXPECT_EQ(text, std::string(21, '_') + "w");
    for (int i = 0; i < 256; ++i) {
        const std::string id = EncodeDigest(MD5OfByteArray(QByteArray::number(i)));
        EXPECT_EQ(id.size(), 22u);
        EXPECT_EQ(id.find_first_of("+/="), std::string::npos) << id;
    }
}

} // namespace
