// The SQL job's order-item index: which items of which orders each subject, folder and
// family is the target of.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/orderitemobject.h"

void CTheDocumentSQL::IndexOrderItems(const QString& orderKey)
{
    const OrderRecord order = LoadOrders(orderKey);
    std::int32_t position = 0;
    for (const OrderItem& item : order.Items) {
        if (const auto target = OrderItemObject(*this, item))
            m_orderItemIndex[*target].emplace(orderKey, position);
        ++position;
    }
}

void CTheDocumentSQL::UnindexOrderItems(const QString& orderKey)
{
    const OrderRecord order = LoadOrders(orderKey);
    std::int32_t position = 0;
    for (const OrderItem& item : order.Items) {
        // A target that resolves differently now finds no element and leaves the set alone.
        if (const auto target = OrderItemObject(*this, item))
            m_orderItemIndex[*target].erase({orderKey, position});
        ++position;
    }
}

const OrderItemIndex& CTheDocumentSQL::GetOrderItemIndex()
{
    if (!m_orderItemIndexStale)
        return m_orderItemIndex;
    // Stays stale until every order is in, so a failure part-way starts over next time.
    m_orderItemIndex.clear();
    for (const auto& [key, id] : GetOrderKeyCache())
        IndexOrderItems(key);
    m_orderItemIndexStale = false;
    return m_orderItemIndex;
}
