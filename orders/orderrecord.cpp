/*
 * Defines how an OrderRecord is made: empty, or from six values given at once, with the remaining
 * fields assigned afterwards.
 */
#include "orders/orderrecord.h"

OrderRecord::OrderRecord() = default;

OrderRecord::OrderRecord(std::int32_t source, const QDateTime& orderCreated, const QDate& orderDate,
                         const QString& orderKey, const QString& customerKey, const CObjectRef& owner)
    : Source(source)
    , OrderCreated(orderCreated)
    , OrderDate(orderDate)
    , OrderKey(orderKey)
    , Owner(owner)
    , CustomerKey(customerKey)
{
}
