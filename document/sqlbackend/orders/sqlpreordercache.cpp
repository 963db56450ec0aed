// The SQL job's order sets and pre-orders in memory.
#include "document/sqlbackend/orders/sqlpreordercache.h"

// Additions and removals go straight into the maps whose stale flag is down and skip the others,
// because a partly filled map marked current would pass for a complete one. The pre-order table
// comes from the database in GetPreOrderCache, and the map by object is copied from it, so both
// have to follow the same changes. Nothing here touches the database: the methods that write
// pre-orders store their rows first and then enter the result here.
void SqlPreOrderCaches::Reset()
{
    orderSets.clear();
    orderSetsStale = true;
    ForgetPreOrders();
}

void SqlPreOrderCaches::ForgetPreOrders()
{
    preOrders.clear();
    preOrdersStale = true;
    objectPreOrders.clear();
    objectPreOrdersStale = true;
}

void SqlPreOrderCaches::NameOrderSet(const CObjectID& orderSet, const QString& name, bool keepName)
{
    if (orderSetsStale)
        return;
    // emplace leaves an entry that is there untouched, while insert_or_assign overwrites it: a set
    // held as Spring and now named Fall stays Spring with keepName and becomes Fall without it.
    if (keepName)
        orderSets.emplace(orderSet, name);
    else
        orderSets.insert_or_assign(orderSet, name);
}

void SqlPreOrderCaches::RemoveOrderSet(const CObjectID& orderSet)
{
    if (!orderSetsStale)
        orderSets.erase(orderSet);
}

void SqlPreOrderCaches::EnterPreOrder(const PreOrderOwner& owner, const CObjectID& preOrder,
                                      const PreOrderItemList& items, bool replace)
{
    const auto enter = [&](PreOrderMap& map) {
        if (replace)
            map.clear();
        // An id already in the map gets the new list in place of its old one; UpdatePreOrder
        // depends on this, as it enters with replace false.
        map.insert(preOrder, items);
    };
    if (!preOrdersStale)
        enter(preOrders[owner.OrderSet][owner.Customer][owner.Object]);
    if (!objectPreOrdersStale)
        enter(objectPreOrders[owner.Object][{owner.OrderSet, owner.Customer}]);
}

void SqlPreOrderCaches::RemovePreOrders(const CObjectRef& object, const CObjectID& orderSet,
                                        const std::set<CObjectID>& customers)
{
    if (!preOrdersStale) {
        // Looked up with find, since operator[] would leave empty entries behind for sets and
        // customers that have nothing to remove.
        const auto set = preOrders.find(orderSet);
        if (set != preOrders.end()) {
            for (const CObjectID& customer : customers) {
                const auto objects = set->second.find(customer);
                if (objects != set->second.end())
                    objects->second.erase(object);
            }
        }
    }
    if (!objectPreOrdersStale) {
        const auto groups = objectPreOrders.find(object);
        if (groups != objectPreOrders.end()) {
            for (const CObjectID& customer : customers)
                groups->second.erase({orderSet, customer});
        }
    }
}

PreOrderOwner SqlPreOrderCaches::FindOwner(const CObjectID& preOrder) const
{
    for (const auto& [orderSet, customers] : preOrders) {
        for (const auto& [customer, objects] : customers) {
            for (const auto& [object, map] : objects) {
                if (map.contains(preOrder))
                    return {object, orderSet, customer};
            }
        }
    }
    return {};
}

void SqlPreOrderCaches::BuildObjectPreOrders()
{
    objectPreOrders.clear();
    for (const auto& [orderSet, customers] : preOrders) {
        for (const auto& [customer, objects] : customers) {
            for (const auto& [object, map] : objects)
                objectPreOrders[object][{orderSet, customer}] = map;
        }
    }
    // This holds only if preOrders was current when copied, so GetObjectPreOrderCache loads that
    // table first.
    objectPreOrdersStale = false;
}
