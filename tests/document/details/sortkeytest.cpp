/*
 * Checks MakeSortKey by whole keys for single texts and by the order that sorting such keys gives.
 * A key is a prefix taken from the text, then the text and the two further texts, joined by
 * slashes. The order test compares keys as plain strings, so the prefix has to rank the numbers by
 * value.
 */
#include "document/details/sortkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct KeyCase {
    const char* name;
    const char* text;
    const char* key;
};

class SortKeyOfText : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SortKeyOfText, PrefixesTheLeadingNumberOrAMark)
{
    EXPECT_EQ(MakeSortKey(QString::fromUtf8(GetParam().text), QStringLiteral("x"), QStringLiteral("y")),
              QString::fromUtf8(GetParam().key));
}

// The number is padded with spaces to ten characters, so 12b starts with eight spaces and 12. At
// most ten digits are read: 98765432101 is ranked by 9876543210.
INSTANTIATE_TEST_SUITE_P(
    Texts, SortKeyOfText,
    ::testing::Values(KeyCase{"LeadingZeros", "007", "         7/007/x/y"},
                      KeyCase{"NumberThenLetters", "12b", "        12/12b/x/y"},
                      KeyCase{"Letters", "abc", "?/abc/x/y"},
                      KeyCase{"Empty", "", "_//x/y"},
                      KeyCase{"AboveThirtyTwoBits", "3000000000", "3000000000/3000000000/x/y"},
                      KeyCase{"TenDigitsRead", "98765432101", "9876543210/98765432101/x/y"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SortKeyOrder, NumbersSortByValueAndBeforeTextsWithoutOne)
{
    const std::vector<QString> texts{"abc", "", "3000000000", "10", "9", "007", "2147483648"};
    std::vector<QString> keys;
    for (const QString& text : texts)
        keys.push_back(MakeSortKey(text, QString(), QString()));
    // Character order does the work: spaces and digits come before the question mark of abc, which
    // comes before the underscore of the empty text.
    std::sort(keys.begin(), keys.end());
    std::vector<QString> order;
    // The second part is the text itself, as none of these texts holds a slash.
    for (const QString& key : keys)
        order.push_back(key.section(u'/', 1, 1));
    EXPECT_EQ(order, (std::vector<QString>{"007", "9", "10", "2147483648", "3000000000", "abc", ""}));
}

TEST(SortKeyOfEmptyTexts, GivesTheEmptyMarkAndSeparators)
{
    EXPECT_EQ(MakeSortKey(QString(), QString(), QString()), QStringLiteral("_///"));
}

} // namespace
