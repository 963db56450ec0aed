// The SQL job's order-item index: which items of which orders each subject, folder and
// family is the target of.

#include "document/sqlbackend/thedocumentsql.h"

#include <optional>

std::optional<CObjectRef> CTheDocumentSQL::IndexedTarget(const OrderItem& item)
{
    switch (item.TargetType) {
    case OrderItem::kTargetSubject:
        return CObjectRef(CObjectRef::kSubject, FindSubjectByKey(item.TargetKey));
    case OrderItem::kTargetFolder:
        return CObjectRef(CObjectRef::kFolder, FindFolderByKey(item.TargetKey));
    case OrderItem::kTargetFamily:
        return CObjectRef(CObjectRef::kFamily, FindFamilyByKey(item.TargetKey));
    default:
        return std::nullopt;
    }
}

void CTheDocumentSQL::IndexOrderItems(const QString& orderKey)
{
    const OrderRecord order = LoadOrders(orderKey);
    std::int32_t position = 0;
    for (const OrderItem& item : order.Items) {
        if (const auto target = IndexedTarget(item))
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
        if (const auto target = IndexedTarget(item))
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
