// The SQL job's order keys: the key -> row id cache and the order list by the orders filter.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/orders/ordersfilter.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <string>

namespace {

// The orders that came from pre-orders: at least one item points back at a pre-order owned by
// a subject, family or folder of this job. The caller appends the rest of the WHERE clause.
constexpr char kPreOrderOrders[] =
    "SELECT DISTINCT OrderKey FROM Orders LEFT JOIN OrderItems USING (OrderID) INNER JOIN PreOrders USING "
    "(PreOrderID) LEFT JOIN Subjects ON Subjects.SubjectID=PreOrders.SubjectID LEFT JOIN Families ON "
    "Families.FamilyID=PreOrders.FamilyID LEFT JOIN Folders ON Folders.FolderID=PreOrders.FolderID WHERE "
    "(Subjects.JobID=? OR Families.JobID=? OR Folders.JobID=?) AND ";

} // namespace

const std::map<QString, QString>& CTheDocumentSQL::GetOrderKeyCache()
{
    if (!m_orderKeysStale)
        return m_orderKeys;
    m_orderKeys.clear();
    const auto rows = RunJobStatement("SELECT OrderKey,OrderID FROM Orders WHERE JobID=?");
    // Keys as UTF-8, as the order records read them, so that the two always match.
    while (rows->Next()) {
        // An order without a key is none the job can list or ask for (the order load leaves
        // it out too).
        const sql::Value key = SqlColumn(*rows, 0);
        if (!key.IsNull())
            m_orderKeys.emplace(key.ToString(), SqlColumn(*rows, 1).ToString());
    }
    m_orderKeysStale = false;
    return m_orderKeys;
}

QStringList CTheDocumentSQL::GetFilteredOrderIds()
{
    const OrdersFilterSettings& filter = GetOrdersFilterSettings();
    std::string statement;
    int jobParameters = 1;
    bool bindsOrderSet = false;
    switch (filter.OrdersFilter) {
    case 1:
        statement = std::string(kPreOrderOrders) + "PreOrders.PreOrderID IS NOT NULL";
        jobParameters = 3;
        break;
    case 2:
        bindsOrderSet = !filter.OrderSet.isEmpty();
        statement = std::string(kPreOrderOrders)
                    + (bindsOrderSet ? "PreOrders.PreOrderSetID=?" : "PreOrders.PreOrderSetID IS NULL");
        jobParameters = 3;
        break;
    case 3:
        statement = "SELECT OrderKey FROM Orders WHERE Orders.JobID=? AND (Orders.Source=1 OR Orders.Source=2)";
        break;
    case 4:
        statement = "SELECT OrderKey FROM Orders WHERE Orders.JobID=? AND Orders.Source=3";
        break;
    default:
        statement = "SELECT OrderKey FROM Orders WHERE Orders.JobID=?";
        break;
    }
    const auto query = m_connection.Prepare(statement, jobParameters + (bindsOrderSet ? 1 : 0));
    for (int i = 0; i < jobParameters; ++i)
        query->BindValue(i, sql::Value::FromInt32(m_jobId));
    if (bindsOrderSet)
        query->BindValue(jobParameters, sql::Value::FromString(filter.OrderSet));
    QStringList keys;
    for (const auto rows = query->Execute(); rows->Next();) {
        const sql::Value key = SqlColumn(*rows, 0);
        if (!key.IsNull())
            keys.append(key.ToString());
    }
    return keys;
}
