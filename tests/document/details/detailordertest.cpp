/*
 * Checks the order of two detail values under each field type and the capitals given to names.
 * Both are plain functions of their arguments, so the tests are tables of inputs and results.
 */
#include "document/details/detailorder.h"

#include "document/details/detailsfields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

oleauto::Variant Text(const char* text)
{
    return oleauto::Variant(QString::fromUtf8(text));
}

// CY counts in ten-thousandths, so 10000 stands for an amount of 1.
CY Amount(std::int64_t tenThousandths)
{
    CY amount;
    amount.int64 = tenThousandths;
    return amount;
}

struct OrderCase {
    const char* name;
    oleauto::Variant a;
    oleauto::Variant b;
    std::uint32_t type;
    int order;
};

class DetailValueOrder : public ::testing::TestWithParam<OrderCase> {};

// Comparing both ways round catches an order that depends on which value comes first; a result of
// 0 must stay 0.
TEST_P(DetailValueOrder, SortsByTheFieldType)
{
    const OrderCase& c = GetParam();
    EXPECT_EQ(CompareDetailValues(c.a, c.b, c.type), c.order);
    EXPECT_EQ(CompareDetailValues(c.b, c.a, c.type), -c.order);
}

// As texts "10" would come before "9", but the integer type compares 9 with 10. True comes before
// false. Graphics compare by character code, where "B" (0x42) precedes "a" (0x61), unlike the
// collation used for texts. A value that can't be converted, or an unknown type, gives 0 and not
// an error.
INSTANTIATE_TEST_SUITE_P(
    Values, DetailValueOrder,
    ::testing::Values(
        OrderCase{"TextsIgnoreCase", Text("apple"), Text("APPLE"), DetailFieldText, 0},
        OrderCase{"TextsByCollation", Text("apple"), Text("Banana"), DetailFieldText, -1},
        OrderCase{"EmptyTextFirst", oleauto::Variant(), Text("a"), DetailFieldText, -1},
        OrderCase{"TwoEmpties", oleauto::Variant(), oleauto::Variant(), DetailFieldInteger, 0},
        OrderCase{"IntegersByValueNotText", Text("9"), Text("10"), DetailFieldInteger, -1},
        OrderCase{"Reals", oleauto::Variant(2.5), oleauto::Variant(2.25), DetailFieldReal, 1},
        OrderCase{"Amounts", oleauto::Variant(Amount(10000)), oleauto::Variant(Amount(20000)), DetailFieldCurrency,
                  -1},
        OrderCase{"DatesByDay", oleauto::Variant::FromDate(45000.0), oleauto::Variant::FromDate(44000.0),
                  DetailFieldDate, 1},
        OrderCase{"YesBeforeNo", oleauto::Variant(true), oleauto::Variant(false), DetailFieldYesNo, -1},
        OrderCase{"GraphicsByExactText", Text("B.jpg"), Text("a.jpg"), DetailFieldGraphic, -1},
        OrderCase{"UnconvertibleIsEqual", Text("many"), Text("3"), DetailFieldInteger, 0},
        OrderCase{"UnknownTypeIsEqual", Text("a"), Text("b"), 9, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct CaseCase {
    const char* name;
    const char* text;
    const char* cased;
};

class NameCase : public ::testing::TestWithParam<CaseCase> {};

TEST_P(NameCase, CapitalisesEachRunOfLetters)
{
    EXPECT_EQ(MakeNameCase(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().cased));
}

// A run ends at anything but a letter, so the apostrophe, the hyphen and the digit in "2nd" all
// cause a new capital, giving "2Nd". After a leading "Mc" the next letter is capitalised too; "MC"
// has none and becomes "Mc".
INSTANTIATE_TEST_SUITE_P(Texts, NameCase,
                         ::testing::Values(CaseCase{"McAndApostropheAndHyphen", "mcdonald o'neil-SMITH",
                                                    "McDonald O'Neil-Smith"},
                                           CaseCase{"McAlone", "MC", "Mc"},
                                           CaseCase{"NonAsciiLetters", "ÉLODIE ÅSTRÖM", "Élodie Åström"},
                                           CaseCase{"DigitsEndARun", "2nd floor", "2Nd Floor"},
                                           CaseCase{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
