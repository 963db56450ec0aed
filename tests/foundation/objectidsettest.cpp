/*
 * Checks that copies of an id set change independently and that iteration follows the order of
 * CObjectID.
 */
#include "foundation/archive/objectidset.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ObjectIdSet, CopiesShareUntilOneChanges)
{
    CObjectIDSet first;
    first.Insert(QStringLiteral("10"));
    CObjectIDSet second = first;
    second.Insert(QStringLiteral("9"));
    // The copy started with "10", gained "9" and now loses "10"; the first set must notice neither
    // change.
    second.Remove(QStringLiteral("10"));
    EXPECT_TRUE(first.Contains(QStringLiteral("10")));
    EXPECT_FALSE(first.Contains(QStringLiteral("9")));
    EXPECT_EQ(std::vector<CObjectID>(second.begin(), second.end()), std::vector<CObjectID>{QStringLiteral("9")});
}

TEST(ObjectIdSet, KeepsIdsInIdOrder)
{
    CObjectIDSet ids;
    for (const char* id : {"A1", "10", "9", "009"})
        ids.Insert(QString::fromLatin1(id));
    // "009" is the same key as "9".
    EXPECT_EQ(std::vector<CObjectID>(ids.begin(), ids.end()),
              (std::vector<CObjectID>{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("A1")}));
    // Four inserts leave three entries, because the equivalent id is not added again.
    EXPECT_EQ(ids.GetCount(), 3U);
}

} // namespace
