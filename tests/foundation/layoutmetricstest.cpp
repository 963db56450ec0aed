/*
 * Checks the pixel sizes that MakeLayoutMetrics derives from a pair of base units, width and
 * height. One group of cases covers the check box, whose size is adjusted after truncation, and a
 * single test covers a whole set of metrics.
 */
#include "foundation/graphics/layoutmetrics.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct CheckBoxCase {
    const char* test;
    QSize units;
    QSize box;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CheckBoxCase. Failures then show the case name.
void PrintTo(const CheckBoxCase& c, std::ostream* os) { *os << c.test; }

class GridCheckBox : public ::testing::TestWithParam<CheckBoxCase> {};

TEST_P(GridCheckBox, GrowsBothSidesWhenTheWidthIsEven)
{
    EXPECT_EQ(MakeLayoutMetrics(GetParam().units).gridCheckBox, GetParam().box);
}

// The box is 4.8 x width / 4 by 4.8 x height / 8, truncated, and one is added to both sides if the
// width came out even. Units 5 x 13 give 6 and 7.8, hence 6 x 7, and then 7 x 8; the height grows
// although 7 is odd.
INSTANTIATE_TEST_SUITE_P(Units, GridCheckBox,
                         ::testing::Values(CheckBoxCase{"OddWidth", QSize(8, 16), QSize(9, 9)},
                                           CheckBoxCase{"EvenWidthAndHeight", QSize(7, 14), QSize(9, 9)},
                                           CheckBoxCase{"EvenWidthOddHeight", QSize(5, 13), QSize(7, 8)}),
                         [](const auto& info) { return std::string(info.param.test); });

TEST(LayoutMetrics, TruncateTheExactProducts)
{
    LayoutMetrics expected;
    // Units 6 x 13: horizontal n x 6 / 4, vertical n x 13 / 8.
    expected.buttonListBoldFontHeight = 12;       // 12.1875
    // Rounding to nearest would give 18 here; the fraction is dropped.
    expected.buttonListRowHeight = 17;            // 17.875
    expected.dataPageFirstColumnWidth = 17;       // 17.25
    expected.dataPageHeadingHeight = 14;          // 14.95
    expected.templateReportFirstColumnWidth = 17; // 17.25
    expected.gridCheckBox = QSize(7, 7);          // 7.2 odd; 7.8
    expected.groupFormImagesCellMargin = 8;       // 8.125
    expected.groupFormImagesCaptionHeight = 16;   // 16.25
    expected.imagesViewCellMargin = 16;           // 16.25
    expected.imagesViewCaptionHeight = 19;        // 19.5
    expected.imagesViewNumberBoxHeight = 12;      // 12.675
    expected.otherDetailsHeadingHeight = 14;      // 14.625
    expected.otherDetailsFirstColumnWidth = 11;   // 11.25
    expected.displayLargestFold = 10;             // 10.5
    expected.displayLargestMargin = 3;            // 3
    // The whole struct is compared, so a field not set above has to come out equal to its default.
    EXPECT_EQ(MakeLayoutMetrics(QSize(6, 13)), expected);
}

} // namespace
