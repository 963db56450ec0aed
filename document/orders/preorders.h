#pragma once

#include "document/orders/objectref.h"
#include "foundation/archive/objectid.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

// Pre-orders: a customer's advance orders for a subject, family or folder, each a list of
// package lines, grouped by order set and customer.

// Product types and the tags their options are kept under.
constexpr std::int32_t kProductPortrait = 1;
constexpr std::int32_t kProductComposite = 2;
constexpr std::int32_t kProductGroup = 3;

// "portrait", "composite" or "group"; the empty tag for any other type.
QString OptionTag(std::int32_t productType);
// The option a field of a component's text stands for: a portrait's fields 1 to 3 are
// "item-key", "pose" and "view" (field 0 is a package code), a composite's or group's fields
// 0 and 1 "subtype" and "version"; empty for any other field.
QString OptionKeyName(std::int32_t productType, int index);
// Option name to field value of a component's text, for the fields that have a name and a
// value.
std::map<QString, QString> SplitComponentText(std::int32_t productType, QString text);

// One product of a pre-ordered package line.
struct PreOrderComponent {
    std::int32_t Type = 0; // 1 portrait, 2 composite, 3 group
    QString Text;          // fields separated by '%'; their meaning depends on the type
    std::int32_t Copies = 0;

    // Field n of the text counting from 0 (every '%' splits); the whole text for -1; empty
    // past the last field.
    QString GetField(int n) const;

    friend bool operator==(const PreOrderComponent&, const PreOrderComponent&) = default;
};

// Tag to option name to value, both levels in case-sensitive text order.
using PreOrderOptions = std::map<QString, std::map<QString, QString>>;

// One pre-ordered package line; its position in its list is its sequence.
struct PreOrderItem {
    PreOrderItem() = default;
    // Builds a component-less item, parsing the options from optionsText.
    PreOrderItem(QString itemKey, QString packageCode, const QString& optionsText, std::int32_t copies);

    // The options as text: per tag that has options, "<tag>name=value,name=value</tag>", the
    // values escaped for XML and their commas written "&comma;". Empty without options.
    QString GetOptionsText() const;
    // The options of the type's tag as its component text would hold them: each named value
    // at its field position, '%' between the positions, nothing after the last value.
    QString GetOptionText(std::int32_t productType) const;

    QList<PreOrderComponent> Components;
    QString ItemKey; // empty for items built from the job database
    QString PackageCode;
    PreOrderOptions Options;
    std::int32_t Copies = 0;

    // Two lists are equal when their items are, position by position, member by member.
    friend bool operator==(const PreOrderItem&, const PreOrderItem&) = default;
};

using PreOrderItemList = QList<PreOrderItem>;

// The stored form of items: each item's components folded into its options (an option the
// item has already keeps its value), a portrait's package code taken when the item has none,
// and a component's copies other than 1 taken as the item's. The items come out without
// components.
PreOrderItemList MergeComponentsIntoOptions(const PreOrderItemList& items);
// Component text to the copies of every component of the type with that text, summed.
std::map<QString, std::int32_t> CountComponentCopies(const PreOrderItemList& items, std::int32_t productType);

// For one object, order set and customer: each pre-order's id with its items. A QMap, so a
// copy costs nothing until one side is changed.
using PreOrderMap = QMap<CObjectID, PreOrderItemList>;

// Object id to its pre-orders, and to one list of items: the two blocks a job file keeps
// pre-orders in, for one kind of object.
using PreOrderBlock = std::map<CObjectID, PreOrderMap>;
using FlatPreOrderBlock = std::map<CObjectID, PreOrderItemList>;

// Object to its pre-orders, for one order set and customer.
using PreOrderObjects = std::map<CObjectRef, PreOrderMap>;

// Order set id, then customer id, then object, to the object's pre-orders there.
using PreOrderTable = std::map<CObjectID, std::map<CObjectID, PreOrderObjects>>;

// (order set id, customer id) to one object's pre-orders there: all pre-orders of the object,
// ordered by order set id, then customer id.
using PreOrderGroupKey = std::pair<CObjectID, CObjectID>;
using PreOrderGroupMap = std::map<PreOrderGroupKey, PreOrderMap>;

// Object id to the (order set id, customer id) pairs under which it has pre-orders.
using PreOrderIndex = std::map<CObjectID, std::set<std::pair<CObjectID, CObjectID>>>;

// Order set id to the order set's name.
using OrderSetTable = std::map<CObjectID, QString>;

// Each object's pre-orders' items one after another, in pre-order id order.
FlatPreOrderBlock FlattenPreOrderTable(const PreOrderBlock& block);
// Every object of the block, as an object of the kind, takes the block's pre-orders in place
// of what it had.
void MergePreOrderTable(PreOrderObjects& objects, std::int32_t objectKind, const PreOrderBlock& block);
// The object's pre-orders; a shared empty map when it has none.
const PreOrderMap& FindObjectPreOrders(const PreOrderObjects& objects, const CObjectRef& object);
