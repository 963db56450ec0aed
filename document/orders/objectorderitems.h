#pragma once

#include "document/orders/orderrecord.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <utility>

// A copy of one order item together with the key of the order that holds it: what the
// per-object order queries hand out.
struct OrderItemWithOrder {
    QString OrderKey;
    OrderItem Item;
};

using OrderItemsWithOrders = QList<OrderItemWithOrder>;

// The steps both back ends' per-object order queries share.

// The items at the places (order key, item position), each copied from its order as orderOf
// gives it, of the orders whose source group is in the groups and whose source variant is in
// the variants (an empty list takes every one). A position past its order's items names no
// item: the order changed since it was indexed, or was not found.
OrderItemsWithOrders ItemsAtPlaces(const std::set<std::pair<QString, std::int32_t>>& places,
                                   const std::function<OrderRecord(const QString& orderKey)>& orderOf,
                                   const QList<std::int32_t>& sourceGroups, const QList<std::int32_t>& sourceVariants);

// Drops the items whose order's set (orderSetOf the item's order key) is not the filter's;
// the filter "*" keeps every item, the empty filter those of orders without a set.
void KeepItemsOfOrderSet(OrderItemsWithOrders& items, const QString& orderSetFilter,
                         const std::function<QString(const QString& orderKey)>& orderSetOf);

// "[code] (options) x copies" per package code (packageCode of the item's package key) and
// options text, both in case-sensitive order, joined by " / ": the copies are summed per
// pair, the options part left out when empty and the count when it is 1.
QString OrderItemsText(const OrderItemsWithOrders& items,
                       const std::function<QString(const QString& packageKey)>& packageCode);
