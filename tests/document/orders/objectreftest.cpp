/*
 * Pins down how CObjectRef, a kind with an id, is ordered and compared, which is what lets it
 * serve as a map key. The kind decides first and the id breaks ties. The remaining tests cover the
 * empty reference and reading the id for a given kind.
 */
#include "document/orders/objectref.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct OrderCase {
    const char* name;
    CObjectRef before;
    CObjectRef after;
};

class ObjectRefOrder : public ::testing::TestWithParam<OrderCase> {};

// Both directions are checked because a map needs a strict order: if both held, or neither did,
// the two references could not be told apart reliably.
TEST_P(ObjectRefOrder, SortsByKindThenById)
{
    const auto& [name, before, after] = GetParam();
    EXPECT_TRUE(before < after);
    EXPECT_FALSE(after < before);
    EXPECT_FALSE(before == after);
}

// As text "10" would sort before "9", so that case proves the comparison by value; -1 taken as
// unsigned would sort after 0.
INSTANTIATE_TEST_SUITE_P(
    , ObjectRefOrder,
    ::testing::Values(OrderCase{"KindIsSigned", {-1, QStringLiteral("Z")}, {0, QStringLiteral("A")}},
                      OrderCase{"KindBeforeId", {1, QStringLiteral("9")}, {2, QStringLiteral("1")}},
                      OrderCase{"NumericIdsByValue", {2, QStringLiteral("9")}, {2, QStringLiteral("10")}},
                      OrderCase{"NumericIdsBeforeTextIds", {2, QStringLiteral("99")}, {2, QStringLiteral("A1")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectRef, TheEmptyReferenceIsKindNoneWithTheEmptyId)
{
    const CObjectRef empty;
    EXPECT_EQ(empty.Kind, CObjectRef::kNone);
    EXPECT_TRUE(empty.Id.isEmpty());
    EXPECT_EQ(empty, CObjectRef(0, CObjectID()));
}

TEST(ObjectRef, OneKindAndIdIsOneMapKey)
{
    std::map<CObjectRef, int> map;
    map[{2, QStringLiteral("7")}] = 1;
    // Overwrites the 1 stored above, while kind 4 with the same id gets an entry of its own, hence
    // two entries.
    map[{2, QStringLiteral("7")}] = 2;
    map[{4, QStringLiteral("7")}] = 3;
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ((map[{2, QStringLiteral("7")}]), 2);
}

TEST(ObjectRef, GivesItsIdOnlyForItsOwnKind)
{
    const CObjectRef subject(CObjectRef::kSubject, QStringLiteral("7"));
    EXPECT_EQ(subject.IdOfKind(CObjectRef::kSubject), QStringLiteral("7"));
    // Asking for another kind gives an empty id, not an error.
    EXPECT_EQ(subject.IdOfKind(CObjectRef::kFamily), QString());
    EXPECT_EQ(subject.IdOfKind(CObjectRef::kFolder), QString());
}

} // namespace
