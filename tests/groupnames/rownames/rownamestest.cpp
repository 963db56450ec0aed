/*
 * Checks RowNames against two tables of cases. The first pairs options and a number of rows with
 * the whole list that names returns; the second pairs a numbering style and one row with the title
 * from rowName. Each table has its own struct, printer and parameterised fixture, and the struct's
 * name field ends up in the name of the test. The cases share no state, since each test builds its
 * own RowNames from the options of its case.
 */
#include "groupnames/rownames/rownames.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The name goes into the test's name, so it must be unique in the table and made of letters and
// digits. Options a case leaves out keep the defaults of RowNamesOptions. The titles are compared
// in order and in number.
struct TitlesCase {
    const char* name;
    RowNamesOptions options;
    int rows;
    QStringList titles;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the bytes of the struct.
void PrintTo(const TitlesCase& c, std::ostream* out)
{
    *out << c.name;
}

class RowTitles : public testing::TestWithParam<TitlesCase> {};

TEST_P(RowTitles, FollowTheOptions)
{
    EXPECT_EQ(RowNames(GetParam().options).names(GetParam().rows), GetParam().titles);
}

// Builds the expected list for twenty rows named with cardinal words. Nineteen rows have a word,
// as in "<Row One>"; the twentieth has none and is left with the prefix and suffix alone, "<>".
QStringList Twenty(const char* prefix, const char* suffix)
{
    QStringList titles;
    // Starting at 1 adds nineteen empty entries, indexes 0 to 18, which the second loop then fills
    // by index.
    for (int k = 1; k < 20; ++k)
        titles << QString();
    const QStringList words = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
                               "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen",
                               "Eighteen", "Nineteen"};
    for (int k = 0; k < 19; ++k)
        titles[k] = QStringLiteral("%1Row %2%3").arg(prefix, words[k], suffix);
    titles << QStringLiteral("%1%2").arg(prefix, suffix);
    return titles;
}

// Naming 7 and Order 5 must give the same titles as the defaults. Where a middle title stands
// between a fixed back and a numbered front, Order 1 counts from the front, so the last of the
// three rows is "Row 1".
INSTANTIATE_TEST_SUITE_P(
    RowNames, RowTitles,
    testing::Values(
        TitlesCase{"NoRows", {}, 0, {}},
        TitlesCase{"NamingOff", {.Enabled = false}, 3, {}},
        TitlesCase{"CardinalNumbersFromTheBack", {}, 4, {"Row 1", "Row 2", "Row 3", "Row 4"}},
        TitlesCase{"CardinalNumbersFromTheFront", {.Order = 1}, 4, {"Row 4", "Row 3", "Row 2", "Row 1"}},
        TitlesCase{"OrdinalWords", {.Naming = 3}, 4, {"First Row", "Second Row", "Third Row", "Fourth Row"}},
        TitlesCase{"UnknownNamingCountsAsNumbers", {.Naming = 7, .Order = 5}, 2, {"Row 1", "Row 2"}},
        TitlesCase{"ThreeRowsWithAMiddleTitle",
                   {.Naming = 1, .Override3On = true, .Override3Middle = "Middle"}, 3,
                   {"Row One", "Middle", "Row Three"}},
        TitlesCase{"MiddleTitleBetweenFixedBackAndNumberedFront",
                   {.Order = 1, .BackNameOn = true, .BackName = "Back", .Override3On = true, .Override3Middle = "Mid"},
                   3, {"Back", "Mid", "Row 1"}},
        TitlesCase{"MiddleTitleOnlyForThreeRows", {.Override3On = true, .Override3Middle = "Mid"}, 4,
                   {"Row 1", "Row 2", "Row 3", "Row 4"}},
        TitlesCase{"TwoRowsAreBackAndFront",
                   {.BackNameOn = true, .BackName = "Standing", .FrontNameOn = true, .FrontName = "Seated"}, 2,
                   {"Standing", "Seated"}},
        TitlesCase{"OneRowOverriddenWhateverBackAndFront",
                   {.BackNameOn = true, .BackName = "Back", .FrontNameOn = true, .FrontName = "Front",
                    .Override1On = true, .Override1Single = "Team"},
                   1, {"Team"}},
        TitlesCase{"OneRowWithoutOverrideIsRowOneFromTheFrontToo",
                   {.Order = 1, .BackNameOn = true, .BackName = "Back"}, 1, {"Row 1"}},
        TitlesCase{"ReplacedWordInOrdinalNumbers", {.Naming = 2, .ReplaceRow = "Line"}, 2, {"1st Line", "2nd Line"}},
        TitlesCase{"ReplacedWordInsideABackName",
                   {.BackNameOn = true, .BackName = "Back Row", .ReplaceRow = "Line"}, 2, {"Back Line", "Line 2"}},
        TitlesCase{"ReplacementIsCaseSensitive", {.BackNameOn = true, .BackName = "row ROW Rows", .ReplaceRow = "L"},
                   2, {"row ROW Ls", "L 2"}},
        TitlesCase{"PrependedAndAppendedToFixedTitlesToo",
                   {.FrontNameOn = true, .FrontName = "Front", .Prepend = "[", .Append = "]"}, 2,
                   {"[Row 1]", "[Front]"}},
        TitlesCase{"CardinalWordsEndAtNineteen", {.Naming = 1, .Prepend = "<", .Append = ">"}, 20, Twenty("<", ">")}),
    [](const testing::TestParamInfo<TitlesCase>& info) { return info.param.name; });

// The row counts from 0, so row 0 has the title of number 1.
struct RowNameCase {
    const char* name;
    int naming;
    int row;
    const char* title;
};

void PrintTo(const RowNameCase& c, std::ostream* out)
{
    *out << c.name;
}

class RowTitle : public testing::TestWithParam<RowNameCase> {};

TEST_P(RowTitle, OfTheNumber)
{
    RowNamesOptions options;
    options.Naming = GetParam().naming;
    // A null and an empty QString compare equal, so a case that expects no title accepts either.
    EXPECT_EQ(RowNames(options).rowName(GetParam().row), QString::fromLatin1(GetParam().title));
}

// The last two digits decide the ordinal ending: rows 10 to 12 give 11th to 13th and row 110 gives
// 111th, while row 20 gives 21st. Ordinal words end with the twentieth, so row 20 has an empty
// title.
INSTANTIATE_TEST_SUITE_P(
    RowNames, RowTitle,
    testing::Values(RowNameCase{"NegativeIsEmpty", 0, -1, ""}, RowNameCase{"NumbersHaveNoEnd", 0, 999, "Row 1000"},
                    RowNameCase{"First", 2, 0, "1st Row"}, RowNameCase{"Second", 2, 1, "2nd Row"},
                    RowNameCase{"Third", 2, 2, "3rd Row"}, RowNameCase{"Fourth", 2, 3, "4th Row"},
                    RowNameCase{"Eleventh", 2, 10, "11th Row"}, RowNameCase{"Twelfth", 2, 11, "12th Row"},
                    RowNameCase{"Thirteenth", 2, 12, "13th Row"}, RowNameCase{"TwentyFirst", 2, 20, "21st Row"},
                    RowNameCase{"TwentySecond", 2, 21, "22nd Row"}, RowNameCase{"TwentyThird", 2, 22, "23rd Row"},
                    RowNameCase{"HundredEleventh", 2, 110, "111th Row"},
                    RowNameCase{"OrdinalWordsReachTwenty", 3, 19, "Twentieth Row"},
                    RowNameCase{"OrdinalWordsEndThere", 3, 20, ""},
                    RowNameCase{"CardinalWordNineteen", 1, 18, "Row Nineteen"}),
    [](const testing::TestParamInfo<RowNameCase>& info) { return info.param.name; });

} // namespace
