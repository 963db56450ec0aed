// The job file's order list by the orders filter.

#include "document/jobfile/thedocumentqzh.h"

#include "document/orders/ordersfilter.h"

namespace {

bool PassesFilter(const OrderRecord& order, const OrdersFilterSettings& filter)
{
    switch (filter.OrdersFilter) {
    case 1:
        return order.SourceGroup() == 0;
    case 2:
        return order.SourceGroup() == 0 && order.PreOrderSetID == filter.OrderSet;
    case 3:
        return order.SourceGroup() == 1;
    case 4:
        return order.SourceGroup() == 2;
    default:
        return true;
    }
}

} // namespace

QStringList CTheDocumentQZH::GetFilteredOrderIds()
{
    const OrdersFilterSettings& filter = GetOrdersFilterSettings();
    QStringList keys;
    for (int i = 0; i < m_orders.Count(); ++i) {
        if (const OrderRecord& order = m_orders.At(i); PassesFilter(order, filter))
            keys.append(order.OrderKey);
    }
    return keys;
}
