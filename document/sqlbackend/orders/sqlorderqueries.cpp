// The SQL job's order queries: the order list, one order or item, the key and row-id
// translations, the items of an object and the items texts, and the check of pre-order
// packages against the offer. What the order caches can answer comes from memory; the
// translations and the look-ups of a scanned key ask the database.

#include "document/sqlbackend/thedocumentsql.h"

QStringList CTheDocumentSQL::GetOrderIds()
{
    QStringList keys;
    for (const auto& [key, id] : GetOrderKeyCache())
        keys.append(key);
    return keys;
}

OrderRecord CTheDocumentSQL::GetOrder(const QString& orderKey)
{
    return LoadOrders(orderKey);
}

// The item's order is looked for in every job; an order of another job is not in the open
// job's cache, so its items come back empty as unknown ones do.
OrderItem CTheDocumentSQL::GetOrderItem(const QString& orderItemKey)
{
    const QString orderKey =
        m_connection
            .Scalar("SELECT OrderKey FROM OrderItems LEFT JOIN Orders USING (OrderID) WHERE OrderItemKey=?", orderItemKey)
            .ToString();
    const OrderRecord order = GetOrder(orderKey);
    for (const OrderItem& item : order.Items) {
        if (item.OrderItemKey == orderItemKey)
            return item;
    }
    return OrderItem();
}

// The key and row-id translations, and the look-ups of a scanned key, look in every job.
QString CTheDocumentSQL::OrderKeyFromId(const QString& orderId)
{
    return m_connection.Scalar("SELECT OrderKey FROM Orders WHERE OrderID=?", orderId).ToString();
}

QString CTheDocumentSQL::OrderItemKeyFromId(const QString& orderItemId)
{
    return m_connection.Scalar("SELECT OrderItemKey FROM OrderItems WHERE OrderItemID=?", orderItemId).ToString();
}

QString CTheDocumentSQL::OrderIdFromKey(const QString& orderKey)
{
    return m_connection.Scalar("SELECT OrderID FROM Orders WHERE OrderKey=?", orderKey).ToString();
}

QString CTheDocumentSQL::OrderItemIdFromKey(const QString& orderItemKey)
{
    return m_connection.Scalar("SELECT OrderItemID FROM OrderItems WHERE OrderItemKey=?", orderItemKey).ToString();
}

bool CTheDocumentSQL::OrderExists(const QString& orderKey)
{
    return !m_connection.Scalar("SELECT OrderID FROM Orders WHERE OrderKey=?", orderKey).IsNull();
}

std::int32_t CTheDocumentSQL::GetOrderJobId(const QString& orderKey)
{
    return m_connection.Scalar("SELECT JobID FROM Orders WHERE OrderKey=?", orderKey).ToInt();
}

OrderItemsWithOrders CTheDocumentSQL::GetObjectOrderItems(const CObjectRef& object,
                                                          const QList<std::int32_t>& sourceGroups,
                                                          const QList<std::int32_t>& sourceVariants)
{
    GetOrderItemIndex();
    return ItemsAtPlaces(
        m_orderItemIndex[object], [this](const QString& orderKey) { return LoadOrders(orderKey); }, sourceGroups,
        sourceVariants);
}

QString CTheDocumentSQL::GetOrdersText(const CObjectRef& object, const QString& orderSetFilter)
{
    OrderItemsWithOrders items = GetObjectOrderItems(object, {0, 1}, {});
    KeepItemsOfOrderSet(items, orderSetFilter,
                        [this](const QString& orderKey) { return GetOrder(orderKey).PreOrderSetID; });
    return FormatOrderItems(items);
}

QString CTheDocumentSQL::GetOrderText(const QString& orderKey)
{
    return FormatOrderItems(ListOrderItems(orderKey));
}

OrderItemsWithOrders CTheDocumentSQL::ListOrderItems(const QString& orderKey)
{
    const OrderRecord& order = LoadOrders(orderKey);
    OrderItemsWithOrders items;
    for (const OrderItem& item : order.Items)
        items.append({order.OrderKey, item});
    return items;
}

QString CTheDocumentSQL::FormatOrderItems(const OrderItemsWithOrders& items)
{
    return OrderItemsText(items, [this](const QString& packageKey) { return GetPackageCode(packageKey); });
}

// Package codes compare without regard to case.
bool CTheDocumentSQL::CheckPreOrderPackages(const PreOrderItemList& items)
{
    const OfferRecord offer = GetOffer();
    for (const PreOrderItem& item : items) {
        if (offer.FindPackageByCode(item.PackageCode) == -1)
            return false;
    }
    return true;
}
