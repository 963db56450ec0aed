// The job file's orders in memory: the order operations, the order-item index behind the
// per-object queries, the items texts, and the reset when a job is let go.

#include "document/jobfile/thedocumentqzh.h"

#include "document/orderitemobject.h"

#include "document/orders/orderevents.h"
#include "document/orders/preordercounters.h"

void CTheDocumentQZH::ResetOrders()
{
    m_orders.RemoveAll();
    m_orderItemIndex.clear();
    m_orderItemIndexStale = true;
    m_identifiedLookups.clear();
    m_preOrderIndex.clear();
    m_preOrderIndexStale = true;
    m_preOrders.clear();
    m_preOrderSets.clear();
    m_packageIndex.clear();
    m_packageIndexStale = true;
    m_ordersChanged = false;
    m_preOrdersChanged = false;
    SetPreOrderCounters(0, 0);
}

QStringList CTheDocumentQZH::GetOrderIds()
{
    QStringList keys;
    for (int i = 0; i < m_orders.Count(); ++i)
        keys.append(m_orders.At(i).OrderKey);
    return keys;
}

OrderRecord CTheDocumentQZH::GetOrder(const QString& orderKey)
{
    return m_orders.Find(orderKey);
}

OrderItem CTheDocumentQZH::GetOrderItem(const QString& orderItemKey)
{
    return m_orders.GetItem(orderItemKey);
}

// Until the first per-object query the index is not kept: it is built then with every
// order, so changes before it cost nothing.
void CTheDocumentQZH::InsertOrder(const OrderRecord& order)
{
    ProcessOrdersBeginEvent begin;
    FireOnDocument(begin);
    // The items name the order that holds them, as a read list's items do.
    OrderRecord record = order;
    for (OrderItem& item : record.Items)
        item.OrderKey = record.OrderKey;
    m_orders.Add(record);
    if (!m_orderItemIndexStale)
        IndexOrderItems(order.OrderKey);
    ProcessOrdersEndEvent end;
    FireOnDocument(end);
    m_ordersChanged = true;
    m_modified = true;
}

void CTheDocumentQZH::DeleteOrder(const QString& orderKey)
{
    ProcessOrdersBeginEvent begin;
    FireOnDocument(begin);
    // Before the record goes: its items say which entries to take out.
    if (!m_orderItemIndexStale)
        UnindexOrderItems(orderKey);
    m_orders.Remove(orderKey);
    ProcessOrdersEndEvent end;
    FireOnDocument(end);
    m_ordersChanged = true;
    m_modified = true;
}

void CTheDocumentQZH::IndexOrderItems(const QString& orderKey)
{
    const OrderRecord record = m_orders.Find(orderKey);
    for (int position = 0; position < record.Items.size(); ++position) {
        if (const auto object = OrderItemObject(*this, record.Items.at(position)))
            m_orderItemIndex[*object].insert({orderKey, position});
    }
}

// The items are resolved against the entities as they are now: an item whose object's key
// changed since it was indexed stays where it was entered.
void CTheDocumentQZH::UnindexOrderItems(const QString& orderKey)
{
    const OrderRecord record = m_orders.Find(orderKey);
    for (int position = 0; position < record.Items.size(); ++position) {
        if (const auto object = OrderItemObject(*this, record.Items.at(position)))
            m_orderItemIndex[*object].erase({orderKey, position});
    }
}

OrderItemsWithOrders CTheDocumentQZH::GetObjectOrderItems(const CObjectRef& object,
                                                          const QList<std::int32_t>& sourceGroups,
                                                          const QList<std::int32_t>& sourceVariants)
{
    if (m_orderItemIndexStale) {
        m_orderItemIndex.clear();
        for (const QString& orderKey : GetOrderIds())
            IndexOrderItems(orderKey);
        m_orderItemIndexStale = false;
    }
    // Of two records of one key only one is found; the other's places may lie past it.
    return ItemsAtPlaces(
        m_orderItemIndex[object], [this](const QString& orderKey) { return m_orders.Find(orderKey); }, sourceGroups,
        sourceVariants);
}

QString CTheDocumentQZH::GetOrdersText(const CObjectRef& object, const QString& orderSetFilter)
{
    OrderItemsWithOrders items = GetObjectOrderItems(object, {0, 1}, {});
    KeepItemsOfOrderSet(items, orderSetFilter,
                        [this](const QString& orderKey) { return m_orders.Find(orderKey).PreOrderSetID; });
    return FormatOrderItems(items);
}

QString CTheDocumentQZH::GetOrderText(const QString& orderKey)
{
    return FormatOrderItems(ListOrderItems(orderKey));
}

OrderItemsWithOrders CTheDocumentQZH::ListOrderItems(const QString& orderKey)
{
    OrderItemsWithOrders items;
    for (const OrderItem& item : m_orders.Find(orderKey).Items)
        items.append({orderKey, item});
    return items;
}

QString CTheDocumentQZH::FormatOrderItems(const OrderItemsWithOrders& items)
{
    return OrderItemsText(items, [this](const QString& packageKey) { return GetPackageCode(packageKey); });
}
