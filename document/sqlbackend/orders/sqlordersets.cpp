// The SQL job's order sets: the PreOrderSets rows and moving pre-orders between sets.
#include "document/sqlbackend/thedocumentsql.h"

#include "document/orders/orderevents.h"
#include "document/sqlbackend/orders/sqlordersetcondition.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <string>
#include <vector>

// Keeps the stored order sets and their cached id-to-name table in step. Reads go through
// GetOrderSetCache, which loads the table again when it is marked stale. Adding, renaming,
// removing and moving write to the database first, then bring the caches up to date and fire the
// event last, so a listener that reads back finds the new state.
void CTheDocumentSQL::ResetPreOrderCaches()
{
    m_preOrderCaches.Reset();
}

const OrderSetTable& CTheDocumentSQL::GetOrderSetCache()
{
    SqlPreOrderCaches& caches = m_preOrderCaches;
    if (!caches.orderSetsStale)
        return caches.orderSets;
    caches.orderSets.clear();
    for (const auto rows = RunJobStatement("SELECT PreOrderSetID,Name FROM PreOrderSets WHERE JobID=?"); rows->Next();)
        caches.orderSets.emplace(SqlColumn(*rows, 0).ToString(), SqlColumn(*rows, 1).ToString());
    // Cleared only after the last row: if reading throws, the table stays stale and the next call
    // starts again from an empty one.
    caches.orderSetsStale = false;
    return caches.orderSets;
}

CTheDocumentImpl::OrderSetIds CTheDocumentSQL::GetOrderSetIds()
{
    OrderSetIds ids;
    for (const auto& [id, name] : GetOrderSetCache()) {
        // The empty id stands for "no set" and is not listed as a set.
        if (!id.isEmpty())
            ids.push_back(id);
    }
    return ids;
}

QString CTheDocumentSQL::GetOrderSetName(const CObjectID& orderSet)
{
    // Asking for a name enters nothing: a set that is not stored must not turn up in the list.
    const OrderSetTable& sets = GetOrderSetCache();
    const auto found = sets.find(orderSet);
    return found == sets.end() ? QString() : found->second;
}

CObjectID CTheDocumentSQL::AddOrderSet(const QString& name)
{
    const auto insert = m_connection.Prepare("INSERT INTO PreOrderSets (JobID,Name) VALUES(?,?)", 2);
    insert->BindValue(0, sql::Value::FromInt32(m_jobId));
    insert->BindValue(1, sql::Value::FromString(name));
    insert->Execute();
    // Read straight after the insert, before another statement on the connection can change it.
    const CObjectID id = m_connection.LastInsertId();
    m_preOrderCaches.NameOrderSet(id, name, true);
    AddOrderSetEvent event(id);
    FireEvent(event);
    return id;
}

void CTheDocumentSQL::RenameOrderSet(const CObjectID& orderSet, const QString& name)
{
    const auto update = m_connection.Prepare("UPDATE PreOrderSets SET Name=? WHERE PreOrderSetID=?", 2);
    update->BindValue(0, sql::Value::FromString(name));
    update->BindValue(1, sql::Value::FromString(orderSet));
    update->Execute();
    m_preOrderCaches.NameOrderSet(orderSet, name, false);
    RenameOrderSetEvent event(orderSet);
    FireEvent(event);
}

void CTheDocumentSQL::RemoveOrderSet(const CObjectID& orderSet)
{
    // The orders made from the set's pre-orders go first, each the way any order goes; a
    // pre-order no order came from gives a NULL key, which deletes nothing.
    std::vector<QString> orderKeys;
    {
        // DISTINCT lists an order once even when several of its items came from the set. The keys
        // are collected in full, and the statement and its rows released at the end of the block,
        // before DeleteOrder runs.
        const auto select = m_connection.Prepare(
            "SELECT DISTINCT OrderKey FROM PreOrders LEFT JOIN OrderItems USING (PreOrderID) LEFT JOIN Orders "
            "USING (OrderID) WHERE PreOrderSetID=?",
            1);
        select->BindValue(0, sql::Value::FromStringOrNull(orderSet));
        for (const auto rows = select->Execute(); rows->Next();)
            orderKeys.push_back(SqlColumn(*rows, 0).ToString());
    }
    for (const QString& key : orderKeys)
        DeleteOrder(key);

    const auto remove = m_connection.Prepare("DELETE FROM PreOrderSets WHERE PreOrderSetID=?", 1);
    remove->BindValue(0, sql::Value::FromString(orderSet));
    remove->Execute();
    // The set's pre-orders stay, in the tables and in the caches.
    m_preOrderCaches.RemoveOrderSet(orderSet);
    RemoveOrderSetEvent event(orderSet);
    FireEvent(event);
}

void CTheDocumentSQL::MoveOrderSet(const CObjectID& target, const CObjectID& source)
{
    // Pre-orders are tied to the job through their subject, family or folder. The brackets around
    // the ORs make the set condition apply to all three.
    const std::string statement
        = std::string("UPDATE PreOrders SET PreOrderSetID=? WHERE (SubjectID IN (SELECT SubjectID FROM Subjects WHERE "
                      "JobID=?) OR FamilyID IN (SELECT FamilyID FROM Families WHERE JobID=?) OR FolderID IN (SELECT "
                      "FolderID FROM Folders WHERE JobID=?)) AND PreOrderSetID")
          + OrderSetCondition(source);
    // Four parameters are the target and three job ids; a source set adds a fifth, while the empty
    // source becomes IS NULL and binds nothing.
    const auto update = m_connection.Prepare(statement, source.isEmpty() ? 4 : 5);
    // An empty target is stored as NULL, which moves the pre-orders out of any set.
    update->BindValue(0, sql::Value::FromStringOrNull(target));
    for (int i = 1; i <= 3; ++i)
        update->BindValue(i, sql::Value::FromInt32(m_jobId));
    if (!source.isEmpty())
        update->BindValue(4, sql::Value::FromString(source));
    update->Execute();
    // The update bypasses the cached pre-orders, which would still carry the source set.
    m_preOrderCaches.ForgetPreOrders();
    MoveOrderSetEvent event(target, source);
    FireEvent(event);
}
