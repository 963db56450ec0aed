/*
 * Checks how a text of format directives is read into separate settings. Each case gives one text
 * and the outcome expected, and a single test compares all fields of the result, so a directive
 * that touches a setting it should not is noticed as well.
 */
#include "render/formatdirectives.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// What one directive text should give; an absent colour, O value or face is one the text
// does not set.
struct DirectiveCase {
    const char* name;
    const char16_t* text;
    // Whether the text asked for anything at all; in these cases just the empty text does not.
    bool any;
    std::optional<std::uint32_t> colour;
    std::optional<std::uint8_t> oValue;
    std::optional<const char16_t*> face;
    // 1 switches the style on, -1 switches it off, and 0 means that the text does not mention it.
    std::int32_t bold, italic, underline, strikeOut;
};

// Found by GoogleTest through the argument's type, so a failure shows the case's name and not its
// raw bytes.
void PrintTo(const DirectiveCase& c, std::ostream* out)
{
    *out << c.name;
}

class Directives : public testing::TestWithParam<DirectiveCase> {};

TEST_P(Directives, GiveTheSettingsTheTextAsksFor)
{
    const DirectiveCase& c = GetParam();
    const FormatDirectives got{QString::fromUtf16(c.text)};
    EXPECT_EQ(got.any, c.any);
    EXPECT_EQ(got.hasColour, c.colour.has_value());
    // A setting that is absent still has a fixed value: 0 for the colour and, below, 255 for the O
    // value.
    EXPECT_EQ(got.colour, c.colour.value_or(0));
    EXPECT_EQ(got.hasO, c.oValue.has_value());
    EXPECT_EQ(got.oValue, c.oValue.value_or(255));
    EXPECT_EQ(got.hasFace, c.face.has_value());
    EXPECT_EQ(got.face, QString::fromUtf16(c.face.value_or(u"")));
    EXPECT_EQ(got.bold, c.bold);
    EXPECT_EQ(got.italic, c.italic);
    EXPECT_EQ(got.underline, c.underline);
    EXPECT_EQ(got.strikeOut, c.strikeOut);
}

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    // Red is the lowest byte: Rgb(0, 128, 255) is 0x00FF8000. Values above 255 would run into the
    // next colour.
    return r | g << 8 | b << 16;
}

// Numbers keep their low byte: 300 becomes 44 and -2 becomes 254. Numbers left out count as 0, so
// "//C 7" is red 7 alone. A text without a known directive is read as a bare colour, which makes
// "red" black and lets "//X 10 20 30" give a colour, while the known "//B" before the same numbers
// prevents it.
INSTANTIATE_TEST_SUITE_P(Texts, Directives,
    testing::Values(
        DirectiveCase{"BoldOnItalicOffRed", u"//B//I-//C:255,0,0", true, Rgb(255, 0, 0), {}, {}, 1, -1, 0, 0},
        DirectiveCase{"BareColourOfThreeNumbers", u"0 128 255", true, Rgb(0, 128, 255), {}, {}, 0, 0, 0, 0},
        DirectiveCase{"FaceTrimmedThenUnderline", u"//F: Arial Black //U", true, {}, {}, u"Arial Black", 0, 0, 1, 0},
        DirectiveCase{"UnknownLetterPassedOver", u"//X//B", true, {}, {}, {}, 1, 0, 0, 0},
        DirectiveCase{"ColourNumbersKeepTheirLowByte", u"//C:300,20,10", true, Rgb(44, 20, 10), {}, {}, 0, 0, 0, 0},
        DirectiveCase{"OValueThenBold", u"//O128//B", true, {}, 128, {}, 1, 0, 0, 0},
        DirectiveCase{"WordWithoutDigitsIsABlackBareColour", u"red", true, Rgb(0, 0, 0), {}, {}, 0, 0, 0, 0},
        DirectiveCase{"LowerCaseLettersAndBlanksBetween", u" //s \t/u- //i", true, {}, {}, {}, 0, 1, -1, 1},
        DirectiveCase{"MissingNumbersCountZero", u"//C 7", true, Rgb(7, 0, 0), {}, {}, 0, 0, 0, 0},
        DirectiveCase{"HugeNumberSaturates", u"//C99999999999,1,2", true, Rgb(255, 1, 2), {}, {}, 0, 0, 0, 0},
        DirectiveCase{"NegativeOValueWraps", u"//O-2", true, {}, 254, {}, 0, 0, 0, 0},
        DirectiveCase{"TextAfterADirectiveIsNoBareColour", u"//B 10 20 30", true, {}, {}, {}, 1, 0, 0, 0},
        DirectiveCase{"TextAfterOnlyUnknownLettersIsABareColour", u"//X 10 20 30", true, Rgb(10, 20, 30), {}, {}, 0, 0, 0, 0},
        DirectiveCase{"EmptyTextAsksNothing", u"", false, {}, {}, {}, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<DirectiveCase>& info) { return std::string(info.param.name); });

} // namespace
