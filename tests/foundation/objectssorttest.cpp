/*
 * Checks that a default-constructed sort holds blank ascending keys, and that resetting a changed
 * one makes it equal to a default one again.
 */
#include "foundation/records/objectssort.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectsSort, StartsWithFourEmptyAscendingKeys)
{
    const CObjectsSort sort;
    for (const CObjectsSort::Key& key : sort.Keys) {
        EXPECT_EQ(key.Kind, 0);
        EXPECT_TRUE(key.Name.isEmpty());
        EXPECT_TRUE(key.Ascending);
    }
}

TEST(ObjectsSort, ResetGivesTheNewlyConstructedOrder)
{
    CObjectsSort sort;
    sort.Keys[0] = {1, QStringLiteral("{label}"), false};
    sort.Keys[3] = {2, QStringLiteral("Grade"), true};
    // Shows that the comparison notices changed keys, so the equality after the reset means
    // something.
    ASSERT_NE(sort, CObjectsSort());

    // Through the base, as the comparators hold it.
    static_cast<CObjectsSort&>(sort).Reset();
    EXPECT_EQ(sort, CObjectsSort());
}

} // namespace
