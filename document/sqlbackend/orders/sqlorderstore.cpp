// Storing an order record in the open SQL job, and one text of an order item.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/orders/cardnumber.h"
#include "document/orders/orderevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/orders/sqlorderrows.h"

#include <algorithm>
#include <optional>

namespace {

// The item's text rows whose name matches without regard to case go before the text is
// written: the item keeps one text of the name, under the spelling given last.
constexpr char kRemoveItemTextStatement[] =
    "DELETE FROM OrderItemText WHERE LOWER(Name)=LOWER(?) AND OrderItemID=(SELECT OrderItemID FROM OrderItems "
    "INNER JOIN Orders USING (OrderID) WHERE OrderItemKey=? AND OrderKey=? AND Orders.JobID=? LIMIT 1)";

constexpr char kWriteItemTextStatement[] =
    "INSERT INTO OrderItemText (OrderItemID,Name,Value) VALUES ((SELECT OrderItemID FROM OrderItems INNER JOIN "
    "Orders USING (OrderID) WHERE OrderItemKey=? AND OrderKey=? AND Orders.JobID=? LIMIT 1),?,?) "
    "ON DUPLICATE KEY UPDATE Value=VALUES(Value)";

} // namespace

void CTheDocumentSQL::InsertOrder(const OrderRecord& record)
{
    // The mirrors hold what a reload would read: the card number masked as it is stored.
    OrderRecord order = record;
    order.PmtCcNumber = MaskedCardNumber(record.PmtCcNumber);
    // An order of the same key is replaced in the same transaction, so that a failing store
    // keeps it; the pre-orders it came from stay, since the new record comes from them too.
    std::optional<QString> replacedId;
    if (const auto& keys = GetOrderKeyCache(); keys.count(order.OrderKey) != 0) {
        replacedId = keys.at(order.OrderKey);
        LoadOrders(order.OrderKey);
    }
    RemovedPackPages removedPages;
    QString orderId;
    try {
        sql::Transaction transaction(*m_connection.Server());
        if (replacedId)
            removedPages = RemoveOrderRows(m_connection, m_jobId, *replacedId, false);
        else
            RefuseOtherJobsOrderKey(m_connection, m_jobId, order.OrderKey);
        orderId = WriteOrderRows(m_connection, m_jobId, order);
        transaction.Commit();
    } catch (...) {
        // Views that wait for the end of order changes see it also when nothing changed.
        ProcessOrdersBeginEvent begin;
        FireEvent(begin);
        ProcessOrdersEndEvent end;
        FireEvent(end);
        throw;
    }
    if (replacedId)
        FinishOrderRemoval(order.OrderKey, removedPages);
    ProcessOrdersBeginEvent begin;
    FireEvent(begin);
    if (!m_orderCache.stale)
        m_orderCache.insert_order(order);
    if (!m_orderItemIndexStale)
        IndexOrderItems(order.OrderKey);
    if (!m_orderKeysStale)
        m_orderKeys.emplace(order.OrderKey, orderId);
    ProcessOrdersEndEvent end;
    FireEvent(end);
}

void CTheDocumentSQL::SetOrderItemText(const QString& orderKey, const QString& orderItemKey, const QString& name,
                                       const QString& value)
{
    OrderRecord order = LoadOrders(orderKey);
    const auto item = std::find_if(order.Items.begin(), order.Items.end(),
                                   [&orderItemKey](const OrderItem& held) { return held.OrderItemKey == orderItemKey; });
    if (item == order.Items.end())
        return;
    item->Texts.erase(name);
    item->Texts.emplace(name, value);
    {
        const sql::Value itemKey = sql::Value::FromString(orderItemKey);
        const sql::Value key = sql::Value::FromString(orderKey);
        const sql::Value job = sql::Value::FromInt32(m_jobId);
        sql::Transaction transaction(*m_connection.Server());
        const auto remove = m_connection.Prepare(kRemoveItemTextStatement, 4);
        BindInOrder(*remove, {sql::Value::FromString(name), itemKey, key, job});
        remove->Execute();
        const auto write = m_connection.Prepare(kWriteItemTextStatement, 5);
        BindInOrder(*write, {itemKey, key, job, sql::Value::FromString(name), sql::Value::FromString(value)});
        write->Execute();
        transaction.Commit();
    }
    if (!m_orderCache.stale) {
        if (m_orderCache.has_order(orderKey))
            m_orderCache.erase_order(orderKey);
        m_orderCache.insert_order(order);
    }
    OrderItemChangedEvent changed(orderKey, orderItemKey);
    FireEvent(changed);
}
