// The containers a job file's pre-orders are read into.
#include "document/orders/preorders.h"

// An object whose map is empty still gets an entry with an empty list, because the lookup in flat
// creates it before any items are appended.
FlatPreOrderBlock FlattenPreOrderTable(const PreOrderBlock& block)
{
    FlatPreOrderBlock flat;
    for (const auto& [objectId, preOrders] : block) {
        PreOrderItemList& items = flat[objectId];
        for (const PreOrderItemList& preOrderItems : preOrders)
            items.append(preOrderItems);
    }
    return flat;
}

void MergePreOrderTable(PreOrderObjects& objects, std::int32_t objectKind, const PreOrderBlock& block)
{
    // Assignment replaces the object's whole map, while objects the block does not name keep
    // theirs.
    for (const auto& [objectId, preOrders] : block)
        objects[CObjectRef(objectKind, objectId)] = preOrders;
}

const PreOrderMap& FindObjectPreOrders(const PreOrderObjects& objects, const CObjectRef& object)
{
    // Static, so that the returned reference stays valid after the call.
    static const PreOrderMap none;
    const auto found = objects.find(object);
    return found == objects.end() ? none : found->second;
}
