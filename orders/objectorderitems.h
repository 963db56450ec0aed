#pragma once

#include "orders/orderrecord.h"

#include <QList>
#include <QString>

// A copy of one order item together with the key of the order that holds it: what the
// per-object order queries hand out.
struct OrderItemWithOrder {
    QString OrderKey;
    OrderItem Item;
};

using OrderItemsWithOrders = QList<OrderItemWithOrder>;
