// Checks the order list: finding its sorted records through an order's key or an item's key,
// and what each order works out from its source.
#include "document/orders/orderlist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives only what sorting and lookup depend on: the key, the source, which decides the group, and
// the customer key.
OrderRecord Order(const QString& key, std::int32_t source = 1, const QString& customer = QString())
{
    return OrderRecord(source, QDateTime(), QDate(), key, customer, CObjectRef());
}

// The package key serves as a label that tells apart two items with the same item key. The target
// type is never kTargetNone, so a found item differs from the empty one that a miss gives.
OrderItem Item(const QString& itemKey, const QString& packageKey = QString())
{
    return OrderItem(itemKey, QString(), OrderItem::kTargetSubject, QStringLiteral("S1"), QString(), packageKey,
                     QString(), QString(), QString(), QString(), 1);
}

TEST(OrderRecord, AnEmptyRecordHasNoSourceAndNoOwner)
{
    const OrderRecord record;
    // -1 sets an empty record apart from one of source 0, and it is how a failed Find is
    // recognised below.
    EXPECT_EQ(record.Source, -1);
    EXPECT_TRUE(record.OrderKey.isEmpty());
    EXPECT_EQ(record.Owner, CObjectRef());
    EXPECT_EQ(record.Object, CObjectRef());
    EXPECT_TRUE(record.Items.isEmpty());
}

TEST(OrderRecord, ItemTextNamesIgnoreCase)
{
    OrderItem item;
    item.Texts[QStringLiteral("Size")] = QStringLiteral("8x10");
    // The second assignment finds the entry made under "Size" and replaces its value, so no second
    // entry appears.
    item.Texts[QStringLiteral("size")] = QStringLiteral("5x7");
    ASSERT_EQ(item.Texts.size(), 1u);
    EXPECT_EQ(item.Texts.begin()->second, QStringLiteral("5x7"));
    EXPECT_EQ(item.TargetType, OrderItem::kTargetNone);
    EXPECT_EQ(item.IdentificationStatus, -1);
    EXPECT_FALSE(item.Identification);
}

TEST(OrderRecord, CopiesShareTheIdentificationAndMovesEmptyTheLists)
{
    OrderRecord record = Order(QStringLiteral("A"));
    OrderItem item = Item(QStringLiteral("I1"));
    item.Identification = std::make_shared<COrderItemIdentifiySubject>(QStringLiteral("abc"), QString(), QString(),
                                                                       QString(), QString());
    record.Items.append(item);
    const OrderRecord copy = record;
    // Compares the pointers, not the texts: copying an order does not clone the identification, so
    // both copies refer to one object.
    EXPECT_EQ(copy.Items.front().Identification, item.Identification);
    OrderRecord moved = std::move(record);
    EXPECT_EQ(moved.Items.size(), 1);
    EXPECT_TRUE(record.Items.isEmpty()); // what a move leaves behind is the point
}

struct SourceCase {
    const char* name;
    std::int32_t source;
    std::int32_t group;
    std::int32_t variant;
};

class OrderSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(OrderSource, GivesItsGroupAndVariant)
{
    const OrderRecord record = Order(QStringLiteral("A"), GetParam().source);
    // From 1 on the sources go in pairs: 1 and 2 are variants 1 and 2 of group 1, 3 and 4 are the
    // same of group 2. Sources 0 and -1 both give group 0 and variant 1, while -2 gives variant 0.
    EXPECT_EQ(record.SourceGroup(), GetParam().group);
    EXPECT_EQ(record.SourceVariant(), GetParam().variant);
}

INSTANTIATE_TEST_SUITE_P(, OrderSource,
                         ::testing::Values(SourceCase{"Zero", 0, 0, 1}, SourceCase{"One", 1, 1, 1},
                                           SourceCase{"Two", 2, 1, 2}, SourceCase{"Three", 3, 2, 1},
                                           SourceCase{"Four", 4, 2, 2}, SourceCase{"MinusOne", -1, 0, 1},
                                           SourceCase{"MinusTwo", -2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrderRecord, GivesThePreOrderOfEveryItemMadeFromOne)
{
    OrderRecord record = Order(QStringLiteral("A"));
    // The item with the empty id was not made from a pre-order and is left out. The id 7 is listed
    // twice because duplicates are kept, one for each item.
    for (const char* preOrder : {"7", "", "7"}) {
        OrderItem item;
        item.PreOrderID = QString::fromLatin1(preOrder);
        record.Items.append(item);
    }
    EXPECT_EQ(record.GetPreOrderIds(), (QList<CObjectID>{QStringLiteral("7"), QStringLiteral("7")}));
}

TEST(OrderList, ANewListFindsTheEmptyRecordAndAnEmptyItem)
{
    OrderList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("A")), -1);
    // A miss is no error and gives no null: the caller gets a record whose Source is -1.
    EXPECT_EQ(list.Find(QStringLiteral("A")).Source, -1);
    // Compares addresses, so both misses must return the very same record.
    EXPECT_EQ(&list.Find(QStringLiteral("A")), &list.Find(QStringLiteral("B"))) << "one shared empty record";
    EXPECT_EQ(list.GetItem(QStringLiteral("I")).TargetType, OrderItem::kTargetNone);
}

TEST(OrderList, KeepsEveryRecordAddedUntilAllAreRemoved)
{
    OrderList list;
    list.Add(Order(QStringLiteral("B")));
    list.Add(Order(QStringLiteral("A")));
    list.Add(Order(QStringLiteral("A"))); // a key that is there is added all the same
    EXPECT_EQ(list.Count(), 3);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
    // The lookup must be emptied together with the records, or the old key would still name a
    // position.
    EXPECT_EQ(list.IndexOf(QStringLiteral("A")), -1);
    list.Add(Order(QStringLiteral("C")));
    EXPECT_EQ(list.IndexOf(QStringLiteral("C")), 0);
}

TEST(OrderList, SortsBeforeAPositionIsUsed)
{
    OrderList list;
    // Added out of order, so the positions below are right only if the list has sorted itself
    // first.
    for (const char* key : {"B", "A", "C"})
        list.Add(Order(QString::fromLatin1(key)));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(0).OrderKey, QStringLiteral("A"));
    // C was added last and also sorts last, at position 2. Adding another order can shift a
    // position, so one should be looked up again after a change.
    EXPECT_EQ(list.IndexOf(QStringLiteral("C")), 2);
    EXPECT_EQ(list.Count(), 3);
}

TEST(OrderList, KeysCompareWithCase)
{
    OrderList list;
    // Added first but sorted second, because the code of "A" is lower than that of "a".
    list.Add(Order(QStringLiteral("a")));
    list.Add(Order(QStringLiteral("A")));
    EXPECT_EQ(list.IndexOf(QStringLiteral("A")), 0) << "A sorts before a";
    EXPECT_EQ(list.IndexOf(QStringLiteral("a")), 1);
    // Removing compares with case as well, so "a" stays.
    list.Remove(QStringLiteral("A"));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0).OrderKey, QStringLiteral("a"));
}

TEST(OrderList, OfOneKeyTheLowestSourceGroupIsFoundAndRemoved)
{
    OrderList list;
    // Source 3 belongs to group 2 and source 1 to group 1, so the second order sorts first
    // although it was added later.
    list.Add(Order(QStringLiteral("K"), 3));
    list.Add(Order(QStringLiteral("K"), 1));
    EXPECT_EQ(list.Find(QStringLiteral("K")).Source, 1);
    // Takes away only the first order with this key; the next Find reaches the other one.
    list.Remove(QStringLiteral("K"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Find(QStringLiteral("K")).Source, 3);
    // A key that is not in the list removes nothing and raises nothing.
    list.Remove(QStringLiteral("none"));
    EXPECT_EQ(list.Count(), 1);
}

TEST(OrderList, WithinOneKeyAndGroupTheCustomerSorts)
{
    OrderList list;
    // Sources 2 and 1 are both of group 1, so the key and the group tie and the customer key
    // decides: c1 comes before c2 although it was added second.
    list.Add(Order(QStringLiteral("K"), 2, QStringLiteral("c2")));
    list.Add(Order(QStringLiteral("K"), 1, QStringLiteral("c1")));
    EXPECT_EQ(list.Find(QStringLiteral("K")).CustomerKey, QStringLiteral("c1"));
    // Position 0 counts in sorted order, so this removes the order of c1, not the one added first.
    list.RemoveAt(0);
    EXPECT_EQ(list.Find(QStringLiteral("K")).CustomerKey, QStringLiteral("c2"));
}

TEST(OrderList, AnItemKeyOfTwoOrdersNamesTheItemOfTheLastSorting)
{
    OrderList list;
    OrderRecord later = Order(QStringLiteral("B"));
    // B sorts after A although it is added first, and its item is the one found. X stands before
    // I, so the item's position is 1 in B and 0 in A; an index that mixed the order of one with
    // the position of the other would not find "of B".
    later.Items = {Item(QStringLiteral("X")), Item(QStringLiteral("I"), QStringLiteral("of B"))};
    OrderRecord earlier = Order(QStringLiteral("A"));
    earlier.Items = {Item(QStringLiteral("I"), QStringLiteral("of A"))};
    list.Add(later);
    list.Add(earlier);
    EXPECT_EQ(list.GetItem(QStringLiteral("I")).PackageKey, QStringLiteral("of B"));
    EXPECT_EQ(list.GetItem(QStringLiteral("X")).TargetType, OrderItem::kTargetSubject);
}

TEST(OrderList, SetsAnIndexedItemInPlace)
{
    OrderList list;
    OrderRecord order = Order(QStringLiteral("A"));
    order.Items = {Item(QStringLiteral("I1")), Item(QStringLiteral("I2"))};
    list.Add(order);
    const OrderList shared = list; // a copy the change must not reach

    // The item is taken as a copy, so the list changes only when SetItem puts it back.
    OrderItem changed = list.GetItem(QStringLiteral("I2"));
    changed.TargetType = OrderItem::kTargetFamily;
    list.SetItem(QStringLiteral("I2"), changed);
    // An unknown key is ignored; the item is not added, and the count below stays 2.
    list.SetItem(QStringLiteral("unknown"), changed);
    EXPECT_EQ(list.GetItem(QStringLiteral("I2")).TargetType, OrderItem::kTargetFamily);
    EXPECT_EQ(list.At(0).Items.size(), 2);
    // Asked of a copy because shared itself is const. The old target type shows that SetItem did
    // not write through to data the lists had in common.
    EXPECT_EQ(OrderList(shared).GetItem(QStringLiteral("I2")).TargetType, OrderItem::kTargetSubject);
}

TEST(OrderList, AnItemWhoseOrderIsGoneIsEmpty)
{
    OrderList list;
    OrderRecord order = Order(QStringLiteral("A"));
    order.Items = {Item(QStringLiteral("I1"))};
    list.Add(order);
    list.At(0).Items.clear(); // changed through At: the index still names the item
    // The position kept for I1 now lies past the end of the item list, so it has to be checked
    // before use; the answer is the empty item.
    EXPECT_EQ(list.GetItem(QStringLiteral("I1")).TargetType, OrderItem::kTargetNone);
    // Setting takes the same care and neither writes nor adds the item again.
    list.SetItem(QStringLiteral("I1"), Item(QStringLiteral("I1")));
    EXPECT_TRUE(list.At(0).Items.isEmpty());
}

TEST(OrderList, ARecordChangedThroughAtStaysChanged)
{
    OrderList list;
    list.Add(Order(QStringLiteral("A")));
    // At gives a reference to the record in the list, so the change needs no setter and Find sees
    // it.
    list.At(list.IndexOf(QStringLiteral("A"))).Notes = QStringLiteral("changed");
    EXPECT_EQ(list.Find(QStringLiteral("A")).Notes, QStringLiteral("changed"));
}

} // namespace
