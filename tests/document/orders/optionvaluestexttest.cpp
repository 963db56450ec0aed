/*
 * Runs OptionValuesText over a table of option texts and compares each result with the text
 * expected of it.
 */
#include "document/orders/optionvaluestext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct OptionsCase {
    const char* name;
    const char* options;
    const char* text;
};

class OptionValuesTextOf : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionValuesTextOf, JoinsTheElementValues)
{
    // Both sides are decoded as UTF-8, which the case with ö and × needs.
    EXPECT_EQ(OptionValuesText(QString::fromUtf8(GetParam().options)), QString::fromUtf8(GetParam().text));
}

// The second element counts only when a separator stands before it: "<a>x</a>,<b>z</b>" would give
// "x; z", without the comma just "x". An empty value adds neither text nor a "; ".
INSTANTIATE_TEST_SUITE_P(
    , OptionValuesTextOf,
    ::testing::Values(OptionsCase{"TwoElementsOneSeparatorApart", "<a>x&comma;y</a>,<b>z</b>", "x,y; z"},
                      OptionsCase{"ElementsWithNothingBetweenGiveTheFirst", "<a>x</a><b>z</b>", "x"},
                      OptionsCase{"NoElement", "x,y", ""},
                      OptionsCase{"AnElementWithoutItsClosingTagEnds", "<a>x</a>,<b>z", "x"},
                      OptionsCase{"AnEmptyNameEnds", "<>x</>", ""},
                      OptionsCase{"AnEmptyValueCounts", "<a></a>,<b>z</b>", "z"},
                      OptionsCase{"TextsBeyondAscii", "<größe>8×10</größe>", "8×10"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
