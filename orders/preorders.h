#pragma once

#include "foundation/archive/objectid.h"
#include "orders/objectref.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

// Pre-orders: a customer's advance orders for a subject, family or folder, each a list of
// package lines, grouped by order set and customer.

// One product of a pre-ordered package line.
struct PreOrderComponent {
    std::int32_t Type = 0; // 1 portrait, 2 composite, 3 group
    QString Text;          // fields separated by '%'; their meaning depends on the type
    std::int32_t Copies = 0;
};

// One pre-ordered package line; its position in its list is its sequence.
struct PreOrderItem {
    QList<PreOrderComponent> Components;
    QString ItemKey; // empty for items built from the job database
    QString PackageCode;
    // Tag ("portrait", "composite", "group") to option name to value, both in text order.
    std::map<QString, std::map<QString, QString>> Options;
    std::int32_t Copies = 0;
};

using PreOrderItemList = QList<PreOrderItem>;

// For one object, order set and customer: each pre-order's id with its items. A QMap, so a
// copy costs nothing until one side is changed.
using PreOrderMap = QMap<CObjectID, PreOrderItemList>;

// Order set id, then customer id, then object, to the object's pre-orders there.
using PreOrderTable = std::map<CObjectID, std::map<CObjectID, std::map<CObjectRef, PreOrderMap>>>;

// Object id to the (order set id, customer id) pairs under which it has pre-orders.
using PreOrderIndex = std::map<CObjectID, std::set<std::pair<CObjectID, CObjectID>>>;

// Order set id to the order set's name.
using OrderSetTable = std::map<CObjectID, QString>;
