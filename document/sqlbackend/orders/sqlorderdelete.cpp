// Deleting an order of the open SQL job: its rows in one transaction, then the events and the
// in-memory mirrors.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/orders/orderevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/orders/sqlorderrows.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

RemovedPackPages RemoveOrderRows(SqlConnection& connection, std::int32_t jobId, const QString& orderId,
                                 bool withPreOrders)
{
    const sql::Value order = sql::Value::FromStringOrNull(orderId);
    RemovedPackPages pages;
    {
        const auto query = connection.Prepare(
            "SELECT PackPageID,QueueID FROM PackPages INNER JOIN OrderComponents USING (OrderComponentID) "
            "INNER JOIN OrderItems USING (OrderItemID) WHERE OrderItems.OrderID=? ORDER BY PackPageID",
            1);
        query->BindValue(0, order);
        for (const auto rows = query->Execute(); rows->Next();)
            pages.emplace_back(SqlColumn(*rows, 0).ToString(), SqlColumn(*rows, 1).ToString());
    }
    // One page at a time, each id bound: the ids came from the database, but a statement text
    // is never built from values.
    const auto removePage = connection.Prepare("DELETE FROM PackPages WHERE PackPageID=?", 1);
    for (const auto& page : pages) {
        removePage->BindValue(0, sql::Value::FromString(page.first));
        removePage->Execute();
    }
    const auto run = [&connection, &order](const char* statement) {
        const auto prepared = connection.Prepare(statement, 1);
        prepared->BindValue(0, order);
        prepared->Execute();
    };
    if (withPreOrders)
        run("DELETE PreOrders FROM PreOrders INNER JOIN OrderItems USING (PreOrderID) WHERE OrderID=?");
    run("DELETE FROM DigitalDeliveryQueue WHERE OrderID=?");
    const auto removeOrder = connection.Prepare("DELETE FROM Orders WHERE OrderID=? AND JobID=?", 2);
    BindInOrder(*removeOrder, {order, sql::Value::FromInt32(jobId)});
    removeOrder->Execute();
    return pages;
}

void CTheDocumentSQL::DeleteOrder(const QString& orderKey)
{
    const auto& keys = GetOrderKeyCache();
    const auto found = keys.find(orderKey);
    if (found == keys.end())
        return;
    const QString orderId = found->second;
    // The order-item index forgets the order by its items, so the cache must hold it until
    // the mirrors are done.
    LoadOrders(orderKey);
    RemovedPackPages pages;
    {
        sql::Transaction transaction(*m_connection.Server());
        pages = RemoveOrderRows(m_connection, m_jobId, orderId, true);
        transaction.Commit();
    }
    FinishOrderRemoval(orderKey, pages);
}

void CTheDocumentSQL::FinishOrderRemoval(const QString& orderKey, const RemovedPackPages& packPages)
{
    for (const auto& [packPage, queue] : packPages) {
        QueueRemoveEvent removed(packPage, queue);
        FireEvent(removed);
    }
    if (!m_orderKeysStale)
        m_orderKeys.erase(orderKey);
    ProcessOrdersBeginEvent begin;
    FireEvent(begin);
    if (!m_orderItemIndexStale)
        UnindexOrderItems(orderKey);
    if (!m_orderCache.stale && m_orderCache.has_order(orderKey))
        m_orderCache.erase_order(orderKey);
    ProcessOrdersEndEvent end;
    FireEvent(end);
}
