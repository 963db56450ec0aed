/*
 * Checks reading and writing of floating-point text. The parsers return the value and report
 * through errno: 0 for success, ERANGE with a value of 0.0 for text they refuse. Callers therefore
 * need errno to tell a refused text from a real zero.
 */
#include "foundation/text/numbertext.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    // The decimal separator accepted in addition to the point, which is read in either setting.
    char localePoint;
    double value;
    int error;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseDoubleTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDoubleTest, ReadsTheWholeTextOrNothing)
{
    const ParseCase& c = GetParam();
    // Preset to a value that is neither outcome, so a parser that leaves errno alone on success
    // fails the test.
    errno = -1;
    EXPECT_DOUBLE_EQ(ParseDoubleWithPoint(c.text, c.localePoint), c.value);
    EXPECT_EQ(errno, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseDoubleTest,
    ::testing::Values(ParseCase{"Point", "1.5", '.', 1.5, 0},
                      ParseCase{"LocaleCommaWithBlanks", "  1,5  ", ',', 1.5, 0},
                      ParseCase{"PointBesideLocaleComma", "2.25", ',', 2.25, 0},
                      ParseCase{"CommaInPointLocale", "1,5", '.', 0.0, ERANGE},
                      ParseCase{"TwoSeparators", "1.2.3", '.', 0.0, ERANGE},
                      ParseCase{"SignInside", "1+2", '.', 0.0, ERANGE},
                      ParseCase{"LeadingPlus", "+4", '.', 4.0, 0},
                      ParseCase{"Negative", "-0.5", '.', -0.5, 0},
                      ParseCase{"ExponentD", "1.5d2", '.', 150.0, 0},
                      ParseCase{"ExponentE", "25E-1", '.', 2.5, 0},
                      ParseCase{"Empty", "   ", '.', 0.0, ERANGE},
                      ParseCase{"Letter", "12a", '.', 0.0, ERANGE},
                      ParseCase{"Overflow", "1e999", '.', 0.0, ERANGE},
                      ParseCase{"OnlyExponent", "e5", '.', 0.0, ERANGE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseDouble, ReadsWideAndNarrowTextInTheCLocale)
{
    errno = -1;
    EXPECT_DOUBLE_EQ(ParseDouble(" 3.75 "), 3.75);
    EXPECT_EQ(errno, 0);
    // U+00B7 is a middle dot, not a decimal point, so the whole text is refused rather than read
    // as 3.
    EXPECT_DOUBLE_EQ(ParseDouble(QString::fromUtf8("3\u00B75")), 0.0);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_DOUBLE_EQ(ParseDoubleA("-2"), -2.0);
    EXPECT_EQ(errno, 0);
}

TEST(FormatNumber, WritesSevenDigitsAndNeverEndsWithThePoint)
{
    EXPECT_EQ(FormatNumber(100.0), "100.0");
    EXPECT_EQ(FormatNumber(2.5), "2.5");
    // Seven significant digits round 1234567.8 to 1234568, and a zero is added after the point.
    EXPECT_EQ(FormatNumber(1234567.8), "1234568.0");
    EXPECT_EQ(FormatNumber(0.1), "0.1");
    EXPECT_EQ(FormatNumber(3.0), "3.0");
    EXPECT_EQ(FormatNumber(-0.25), "-0.25");
    // The zero is added only where the text would end with the point; here the exponent follows
    // it.
    EXPECT_EQ(FormatNumber(1e10), "1.e+10");
    EXPECT_EQ(FormatNumber(1.5e-7), "1.5e-07");
}

} // namespace
