#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, NamesTheApplication)
{
    EXPECT_EQ(LoadStringResource(IDR_MAINFRAME), QStringLiteral("Brevanto"));
    EXPECT_EQ(LoadStringResource(AFX_IDS_APP_TITLE), QStringLiteral("Brevanto"));
}

TEST(StringTable, UnknownIdsGiveAnEmptyText)
{
    EXPECT_FALSE(HasStringResource(1));
    EXPECT_TRUE(LoadStringResource(1).isEmpty());
    EXPECT_TRUE(LoadStringResource(0xFFFFFFFFu).isEmpty());
}

// Inserts go by their number, whatever their order in the text; a value that holds a mark is
// not read again, and a mark without a value stays.
TEST(StringTable, InsertsTakeTheValuesOfTheirNumbers)
{
    EXPECT_EQ(FormatInserts(QStringLiteral("Image %1!d! of %2!d!"), {QStringLiteral("3"), QStringLiteral("10")}),
              QStringLiteral("Image 3 of 10"));
    EXPECT_EQ(FormatInserts(QStringLiteral("%2!s! before %1!s!"), {QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("b before a"));
    EXPECT_EQ(FormatInserts(QStringLiteral("Unable to write file %1!s!"), {QStringLiteral("/x/%2!s!.jpg")}),
              QStringLiteral("Unable to write file /x/%2!s!.jpg"));
    EXPECT_EQ(FormatInserts(QStringLiteral("%1!d! and %2!d!"), {QStringLiteral("7")}), QStringLiteral("7 and %2!d!"));
}

} // namespace
