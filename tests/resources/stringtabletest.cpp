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

} // namespace
