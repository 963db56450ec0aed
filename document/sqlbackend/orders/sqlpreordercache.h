#pragma once

#include "document/orders/objectref.h"
#include "document/orders/preorders.h"
#include "foundation/archive/objectid.h"

#include <map>
#include <set>
#include <utility>

// Where a pre-order lives: its object, order set and customer; kind 0 with empty ids when no
// cached pre-order has the id.
struct PreOrderOwner {
    CObjectRef Object;
    CObjectID OrderSet;
    CObjectID Customer;
};

// What the SQL back end keeps of the open job's order sets and pre-orders: the order sets by
// id, the pre-orders by order set, customer and object, and the same pre-orders by object.
// Each has a stale flag; a stale cache is left alone by the changes below and reloaded by its
// next use. User-interface thread only.
class SqlPreOrderCaches {
public:
    // Every cache empty and stale, as after a close.
    void Reset();
    // Both pre-order caches empty and stale; the order sets stay.
    void ForgetPreOrders();

    // The order set's name becomes the name when the order-set cache is current (an id it
    // lacks is entered); with keepName an id it has keeps its name.
    void NameOrderSet(const CObjectID& orderSet, const QString& name, bool keepName);
    void RemoveOrderSet(const CObjectID& orderSet);

    // The pre-order joins the object's pre-orders under the order set and customer in each
    // current pre-order cache; with replace it becomes the only one there.
    void EnterPreOrder(const PreOrderOwner& owner, const CObjectID& preOrder, const PreOrderItemList& items,
                       bool replace);
    // The object's pre-orders under the order set and each of the customers leave both current
    // pre-order caches.
    void RemovePreOrders(const CObjectRef& object, const CObjectID& orderSet, const std::set<CObjectID>& customers);
    // The first cached map, in cache order, that holds the pre-order; the empty owner when none.
    // Reads the pre-order cache as it is, stale or not.
    PreOrderOwner FindOwner(const CObjectID& preOrder) const;
    // The object pre-order cache built afresh from the pre-order cache, and current.
    void BuildObjectPreOrders();

    OrderSetTable orderSets;
    bool orderSetsStale = true;
    PreOrderTable preOrders;
    bool preOrdersStale = true;
    // Keyed by the whole object, so objects of different kinds with one id stay apart.
    std::map<CObjectRef, PreOrderGroupMap> objectPreOrders;
    bool objectPreOrdersStale = true;
};
