/*
 * Checks the defaults of an empty order record, that item text names ignore case, and that a list
 * accepts repeated keys and can be emptied and refilled.
 */
#include "orders/orderlist.h"

#include <gtest/gtest.h>

namespace {

// Records made here differ only in their key; the source is 1 and the rest is empty.
OrderRecord Order(const QString& key)
{
    return OrderRecord(1, QDateTime(), QDate(), key, QString(), CObjectRef());
}

TEST(OrderRecord, AnEmptyRecordHasNoSourceAndNoOwner)
{
    const OrderRecord record;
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
    // "size" finds the entry made as "Size" and replaces its value, so one entry remains.
    item.Texts[QStringLiteral("size")] = QStringLiteral("5x7");
    ASSERT_EQ(item.Texts.size(), 1u);
    EXPECT_EQ(item.Texts.begin()->second, QStringLiteral("5x7"));
    EXPECT_EQ(item.TargetType, OrderItem::kTargetNone);
    EXPECT_EQ(item.IdentificationStatus, -1);
}

TEST(OrderList, KeepsEveryRecordAddedUntilAllAreRemoved)
{
    OrderList list;
    EXPECT_EQ(list.Count(), 0);
    list.Add(Order(QStringLiteral("B")));
    list.Add(Order(QStringLiteral("A")));
    list.Add(Order(QStringLiteral("A"))); // a key that is there is added all the same
    EXPECT_EQ(list.Count(), 3);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
    // The emptied list must still take new records.
    list.Add(Order(QStringLiteral("C")));
    EXPECT_EQ(list.Count(), 1);
}

} // namespace
