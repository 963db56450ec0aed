// The SQL back end's orders in memory: the records by order key and the item-key index.

#include "document/sqlbackend/orders/sqlordercache.h"

#include <stdexcept>

const OrderRecord& SqlOrderCache::operator[](const QString& orderKey) const
{
    const auto found = m_orders.find(orderKey);
    if (found == m_orders.end())
        throw std::invalid_argument("Invalid argument for CTheDocumentSQL::COrderCache::operator[]()");
    return found->second;
}

bool SqlOrderCache::has_order(const QString& orderKey) const
{
    return m_orders.count(orderKey) != 0;
}

void SqlOrderCache::insert_order(const OrderRecord& order)
{
    if (!m_orders.emplace(order.OrderKey, order).second)
        return;
    if (m_itemIndexBuilt)
        IndexItems(order);
}

void SqlOrderCache::erase_order(const QString& orderKey)
{
    const OrderRecord& order = (*this)[orderKey];
    // By key alone, and before the record goes: an entry that another order's erase took
    // already is simply not there.
    if (m_itemIndexBuilt) {
        for (const OrderItem& item : order.Items)
            m_itemIndex.erase(item.OrderItemKey);
    }
    m_orders.erase(orderKey);
}

SqlOrderCache::ItemPlace SqlOrderCache::find_order_item(const QString& orderItemKey)
{
    if (!m_itemIndexBuilt) {
        for (const auto& [key, order] : m_orders)
            IndexItems(order);
        m_itemIndexBuilt = true;
    }
    const auto found = m_itemIndex.find(orderItemKey);
    if (found == m_itemIndex.end())
        throw std::invalid_argument("Invalid argument for CTheDocumentSQL::COrderCache::find_order_item()");
    return found->second;
}

void SqlOrderCache::clear()
{
    m_orders.clear();
    m_itemIndex.clear();
}

void SqlOrderCache::IndexItems(const OrderRecord& order)
{
    std::int32_t position = 0;
    for (const OrderItem& item : order.Items)
        m_itemIndex.emplace(item.OrderItemKey, ItemPlace{order.OrderKey, position++});
}
