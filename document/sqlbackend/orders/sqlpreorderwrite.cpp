// Writing the SQL job's pre-orders: the PreOrders rows with their PreOrderItems, and the orders
// made from pre-orders that go with them.
#include "document/sqlbackend/thedocumentsql.h"

#include "document/orders/orderevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/orders/sqlordersetcondition.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <set>
#include <string>

namespace {

// The statements on an object's pre-orders of one order set bind the object's id in the
// column of its kind (the other two stay NULL), then the order set id unless it is empty.
constexpr char kOrdersOfPreOrders[]
    = "SELECT OrderKey FROM Orders LEFT JOIN OrderItems USING (OrderID) LEFT JOIN PreOrders USING (PreOrderID) WHERE "
      "(PreOrders.SubjectID=? OR PreOrders.FamilyID=? OR PreOrders.FolderID=?) AND PreOrderSetID {set-id}";
constexpr char kCustomersOfPreOrders[]
    = "SELECT CustomerID FROM PreOrders WHERE (SubjectID=? OR FamilyID=? OR FolderID=?) AND PreOrderSetID {set-id}";
constexpr char kDeletePreOrders[]
    = "DELETE FROM PreOrders WHERE (SubjectID=? OR FamilyID=? OR FolderID=?) AND PreOrderSetID {set-id}";

std::unique_ptr<sql::Result> RunOnObjectPreOrders(SqlConnection& connection, const char* statement,
                                                  const CObjectRef& object, const CObjectID& orderSet)
{
    const auto query = connection.Prepare(WithOrderSetCondition(statement, orderSet), orderSet.isEmpty() ? 3 : 4);
    query->BindValue(0, SqlIdValue(object.IdOfKind(CObjectRef::kSubject)));
    query->BindValue(1, SqlIdValue(object.IdOfKind(CObjectRef::kFamily)));
    query->BindValue(2, SqlIdValue(object.IdOfKind(CObjectRef::kFolder)));
    if (!orderSet.isEmpty())
        query->BindValue(3, sql::Value::FromString(orderSet));
    return query->Execute();
}

// One item's columns, bound from index first on; an item without options stores NULL there.
void BindPreOrderItem(sql::PreparedStmt& statement, int first, std::int16_t position, const PreOrderItem& item)
{
    statement.BindValue(first, sql::Value::FromInt16(position));
    statement.BindValue(first + 1, sql::Value::FromString(item.PackageCode));
    statement.BindValue(first + 2, sql::Value::FromStringOrNull(item.GetOptionsText()));
    statement.BindValue(first + 3, sql::Value::FromUInt32(static_cast<std::uint32_t>(item.Copies)));
}

} // namespace

void CTheDocumentSQL::FirePreOrderChange(const CObjectRef& object, const CObjectID& orderSet)
{
    ObjectOrderChangeEvent event(object.Kind, object.Id, orderSet);
    FireEvent(event);
}

CObjectID CTheDocumentSQL::InsertPreOrder(const CObjectRef& object, const PreOrderItemList& items, CObjectID& customer,
                                          const CObjectID& orderSet)
{
    if (customer.isEmpty())
        customer = FindOrMakeCustomer(object);

    const auto insert = m_connection.Prepare(
        "INSERT INTO PreOrders (PreOrderSetID,SubjectID,FamilyID,FolderID,CustomerID) VALUES (?,?,?,?,?)", 5);
    insert->BindValue(0, sql::Value::FromStringOrNull(orderSet));
    insert->BindValue(1, SqlIdValue(object.IdOfKind(CObjectRef::kSubject)));
    insert->BindValue(2, SqlIdValue(object.IdOfKind(CObjectRef::kFamily)));
    insert->BindValue(3, SqlIdValue(object.IdOfKind(CObjectRef::kFolder)));
    insert->BindValue(4, sql::Value::FromStringOrNull(customer));
    insert->Execute();
    // The new id stays on the connection, so the item statements need not carry it.
    m_connection.Prepare("SELECT @pre_order_id:=LAST_INSERT_ID()", 0)->Execute();

    const auto writeItem = m_connection.Prepare(
        "INSERT INTO PreOrderItems (PreOrderID,Sequence,PackageCode,Options,Copies) VALUES (@pre_order_id,?:4) ON "
        "DUPLICATE KEY UPDATE PackageCode=VALUES(PackageCode),Options=VALUES(Options),Copies=VALUES(Copies)",
        4);
    for (int position = 0; position < items.size(); ++position) {
        BindPreOrderItem(*writeItem, 0, static_cast<std::int16_t>(position), items.at(position));
        writeItem->Execute();
    }
    const auto trim
        = m_connection.Prepare("DELETE FROM PreOrderItems WHERE PreOrderID=@pre_order_id AND Sequence>=?", 1);
    trim->BindValue(0, sql::Value::FromInt16(static_cast<std::int16_t>(items.size())));
    trim->Execute();
    return m_connection.Server()->Query("SELECT @pre_order_id")->ScalarValue(false).ToString();
}

PreOrderOwner CTheDocumentSQL::WritePreOrderItems(const CObjectID& preOrder, const PreOrderItemList& items)
{
    const auto writeItem = m_connection.Prepare(
        "INSERT INTO PreOrderItems (PreOrderID,Sequence,PackageCode,Options,Copies) VALUES (?:5) ON DUPLICATE KEY "
        "UPDATE PackageCode=VALUES(PackageCode),Options=VALUES(Options),Copies=VALUES(Copies)",
        5);
    writeItem->BindValue(0, SqlIdValue(preOrder));
    for (int position = 0; position < items.size(); ++position) {
        BindPreOrderItem(*writeItem, 1, static_cast<std::int16_t>(position), items.at(position));
        writeItem->Execute();
    }
    const auto trim = m_connection.Prepare("DELETE FROM PreOrderItems WHERE PreOrderID=? AND Sequence>=?", 2);
    trim->BindValue(0, SqlIdValue(preOrder));
    trim->BindValue(1, sql::Value::FromInt16(static_cast<std::int16_t>(items.size())));
    trim->Execute();
    GetPreOrderCache();
    return m_preOrderCaches.FindOwner(preOrder);
}

CObjectID CTheDocumentSQL::AddPreOrder(const CObjectRef& object, const PreOrderItemList& items,
                                       const CObjectID& customer, const CObjectID& orderSet)
{
    const PreOrderItemList stored = MergeComponentsIntoOptions(items);
    PreOrderOwner owner{object, orderSet, customer};
    CObjectID id;
    {
        // The customer, the pre-order and its items are stored together or not at all.
        sql::Transaction transaction(*m_connection.Server());
        id = InsertPreOrder(object, stored, owner.Customer, orderSet);
        transaction.Commit();
    }
    m_preOrderCaches.EnterPreOrder(owner, id, stored, false);
    FirePreOrderChange(object, orderSet);
    return id;
}

void CTheDocumentSQL::UpdatePreOrder(const CObjectID& preOrder, const PreOrderItemList& items)
{
    const PreOrderItemList stored = MergeComponentsIntoOptions(items);
    const PreOrderOwner owner = WritePreOrderItems(preOrder, stored);
    if (owner.Object.Kind == CObjectRef::kNone || owner.Object.Id.isEmpty())
        return;
    m_preOrderCaches.EnterPreOrder(owner, preOrder, stored, false);
    FirePreOrderChange(owner.Object, owner.OrderSet);
}

std::set<CObjectID> CTheDocumentSQL::DeletePreOrderRows(const CObjectRef& object, const CObjectID& orderSet)
{
    std::set<QString> orderKeys;
    for (const auto rows = RunOnObjectPreOrders(m_connection, kOrdersOfPreOrders, object, orderSet); rows->Next();)
        orderKeys.insert(SqlColumn(*rows, 0).ToString());
    std::set<CObjectID> customers{CObjectID()};
    for (const auto rows = RunOnObjectPreOrders(m_connection, kCustomersOfPreOrders, object, orderSet); rows->Next();)
        customers.insert(SqlColumn(*rows, 0).ToString());
    for (const QString& key : orderKeys)
        DeleteOrder(key);
    RunOnObjectPreOrders(m_connection, kDeletePreOrders, object, orderSet);
    return customers;
}

void CTheDocumentSQL::DeletePreOrders(const CObjectRef& object, const CObjectID& orderSet)
{
    const std::set<CObjectID> customers = DeletePreOrderRows(object, orderSet);
    m_preOrderCaches.RemovePreOrders(object, orderSet, customers);
    FirePreOrderChange(object, orderSet);
}

CObjectID CTheDocumentSQL::ReplacePreOrders(const CObjectRef& object, const PreOrderItemList& items,
                                            const CObjectID& customer, const CObjectID& orderSet)
{
    const PreOrderItemList stored = MergeComponentsIntoOptions(items);
    PreOrderOwner owner{object, orderSet, customer};
    std::set<CObjectID> replacedCustomers;
    CObjectID id;
    try {
        // One transaction over the deletion, the orders it deletes and the insert: a failure
        // anywhere leaves the old pre-orders, their orders and the customer as they were.
        sql::Transaction transaction(*m_connection.Server());
        replacedCustomers = DeletePreOrderRows(object, orderSet);
        id = InsertPreOrder(object, stored, owner.Customer, orderSet);
        transaction.Commit();
    } catch (...) {
        // The orders deleted on the way are back after the rollback, but the order caches
        // followed the deletions: they are read again on their next use.
        ResetOrderCaches();
        throw;
    }
    // Only the committed change reaches the caches and the views: first the deletion, then
    // the new pre-order, each with its announcement.
    m_preOrderCaches.RemovePreOrders(object, orderSet, replacedCustomers);
    FirePreOrderChange(object, orderSet);
    m_preOrderCaches.EnterPreOrder(owner, id, stored, true);
    FirePreOrderChange(object, orderSet);
    return id;
}
