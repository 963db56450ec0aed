#include "codepage/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = codepage::FromAnsi(all);
    ASSERT_EQ(text.size(), 255);
    EXPECT_EQ(codepage::ToAnsi(text), all);
}

struct HighByteCase {
    unsigned char byte;
    char16_t unit;
};

class Windows1252HighBlock : public ::testing::TestWithParam<HighByteCase> {};

TEST_P(Windows1252HighBlock, MapsBothWays)
{
    const HighByteCase& c = GetParam();
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(codepage::FromAnsi(byte), QString(QChar(c.unit)));
    EXPECT_EQ(codepage::ToAnsi(QString(QChar(c.unit))), byte);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Windows1252HighBlock,
    ::testing::Values(HighByteCase{0x80, u'\u20AC'}, HighByteCase{0x81, u'\u0081'},
                      HighByteCase{0x8A, u'\u0160'}, HighByteCase{0x8D, u'\u008D'},
                      HighByteCase{0x91, u'\u2018'}, HighByteCase{0x96, u'\u2013'},
                      HighByteCase{0x99, u'\u2122'}, HighByteCase{0x9F, u'\u0178'},
                      HighByteCase{0xA0, u'\u00A0'}, HighByteCase{0xE9, u'\u00E9'},
                      HighByteCase{0xFF, u'\u00FF'}),
    [](const ::testing::TestParamInfo<HighByteCase>& info) {
        return "Byte" + std::to_string(info.param.byte);
    });

TEST(Windows1252, UnmappableCharactersBecomeQuestionMarks)
{
    // C1 controls that the code page remaps, CJK, and a character outside the BMP (one "?").
    const QString text = QString::fromUtf8("a\u0080\u4E2D\U0001F600\u20ACz");
    EXPECT_EQ(codepage::ToAnsi(text), std::string("a???\x80z"));
}

TEST(Windows1252, EmbeddedZeroBytesAreKept)
{
    const std::string bytes("a\0b", 3);
    EXPECT_EQ(codepage::FromAnsi(bytes).size(), 3);
    EXPECT_EQ(codepage::ToAnsi(codepage::FromAnsi(bytes)), bytes);
}

} // namespace
