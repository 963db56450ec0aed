// Reading the SQL job's pre-orders: the whole job's pre-orders in memory, read with one
// statement, and the questions about them.
#include "document/sqlbackend/thedocumentsql.h"

#include "document/sqlbackend/orders/sqlordersetcondition.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <string>

namespace {

// The owner of a row whose first of three columns from the index on holds a subject id, the
// second a family id and the third a folder id, one of them set; kind 0 when none is.
CObjectRef RowOwner(sql::Result& row, int first)
{
    // The order must match the id columns of both statements below: subject, family, folder. With
    // first 3, a row whose column 3 is NULL and whose column 4 holds 12 belongs to family 12.
    constexpr std::int32_t kKinds[] = {CObjectRef::kSubject, CObjectRef::kFamily, CObjectRef::kFolder};
    for (int i = 0; i < 3; ++i) {
        const sql::Value id = SqlColumn(row, first + i);
        if (!id.IsNull())
            return CObjectRef(kKinds[i], id.ToString());
    }
    return {};
}

// Each part takes the pre-orders of the job's objects of one kind; the rows come out by order
// set, customer and owner, each pre-order's items in position order.
constexpr char kJobPreOrders[]
    = "(SELECT PreOrderID,PreOrderSetID,CustomerID,po.SubjectID,NULL AS FamilyID,NULL AS FolderID,PackageCode,Options,"
      "Copies,Sequence FROM PreOrders po INNER JOIN PreOrderItems USING (PreOrderID) LEFT JOIN Subjects s ON "
      "s.SubjectID=po.SubjectID WHERE s.JobID=? AND po.SubjectID IS NOT NULL) UNION (SELECT "
      "PreOrderID,PreOrderSetID,CustomerID,NULL AS SubjectID,po.FamilyID,NULL AS "
      "FolderID,PackageCode,Options,Copies,Sequence FROM PreOrders po INNER JOIN PreOrderItems USING (PreOrderID) "
      "LEFT JOIN Families f ON f.FamilyID=po.FamilyID WHERE f.JobID=? AND po.FamilyID IS NOT NULL) UNION (SELECT "
      "PreOrderID,PreOrderSetID,CustomerID,NULL AS SubjectID,NULL AS "
      "FamilyID,po.FolderID,PackageCode,Options,Copies,Sequence FROM PreOrders po INNER JOIN PreOrderItems USING "
      "(PreOrderID) LEFT JOIN Folders g ON g.FolderID=po.FolderID WHERE g.JobID=? AND po.FolderID IS NOT NULL) ORDER "
      "BY IFNULL(PreOrderSetID,0),IFNULL(CustomerID,0),IFNULL(SubjectID,0),IFNULL(FamilyID,0),IFNULL(FolderID,0),"
      "Sequence";

// The three parts must yield the same columns in the same order, hence the NULL placeholders.
// UNION drops equal rows, so an object with several matching pre-orders comes out once.
// PreOrderItems is not joined, so a pre-order without items counts here, though the inner join of
// the job's statement above leaves it out.
constexpr char kPreOrderedObjects[]
    = "(SELECT po.SubjectID,NULL AS FamilyID,NULL AS FolderID FROM PreOrders po LEFT JOIN Subjects s ON "
      "s.SubjectID=po.SubjectID WHERE s.JobID=? AND po.SubjectID IS NOT NULL AND PreOrderSetID {set-id}) UNION "
      "(SELECT NULL AS SubjectID,po.FamilyID,NULL AS FolderID FROM PreOrders po LEFT JOIN Families f ON "
      "f.FamilyID=po.FamilyID WHERE f.JobID=? AND po.FamilyID IS NOT NULL AND PreOrderSetID {set-id}) UNION (SELECT "
      "NULL AS SubjectID,NULL AS FamilyID,po.FolderID FROM PreOrders po LEFT JOIN Folders g ON g.FolderID=po.FolderID "
      "WHERE g.JobID=? AND po.FolderID IS NOT NULL AND PreOrderSetID {set-id})";

} // namespace

// Loads on first use and after each ForgetPreOrders or Reset, and otherwise answers from memory.
// The reference is to the live table, so later changes to the cache show through it; copy what has
// to outlast them.
const PreOrderTable& CTheDocumentSQL::GetPreOrderCache()
{
    SqlPreOrderCaches& caches = m_preOrderCaches;
    if (!caches.preOrdersStale)
        return caches.preOrders;
    // Clears whatever an earlier load that broke off may have left, since the items below are
    // appended and would otherwise double.
    caches.preOrders.clear();
    const auto query = m_connection.Prepare(kJobPreOrders, 3);
    // One job id for each of the three parts of the union.
    for (int i = 0; i < 3; ++i)
        query->BindValue(i, sql::Value::FromInt32(m_jobId));
    for (const auto rows = query->Execute(); rows->Next();) {
        const CObjectID preOrder = SqlColumn(*rows, 0).ToString();
        // Column 1 is the order set, 2 the customer and 3 to 5 the owner; operator[] makes each
        // level as its first row arrives.
        PreOrderMap& map = caches.preOrders[SqlColumn(*rows, 1).ToString()][SqlColumn(*rows, 2).ToString()]
                                           [RowOwner(*rows, 3)];
        // Each row is one item. Two pre-orders of one owner can come interleaved, as 7, 9, 7, 9,
        // because the sort ends with Sequence and not the pre-order id; appending by id still
        // keeps each list in position order.
        map[preOrder].append(PreOrderItem(QString(), SqlColumn(*rows, 6).ToString(), SqlColumn(*rows, 7).ToString(),
                                          SqlColumn(*rows, 8).ToInt()));
    }
    // Set only after the last row, so that a read that throws leaves the cache stale and the next
    // call starts over.
    caches.preOrdersStale = false;
    return caches.preOrders;
}

const std::map<CObjectRef, PreOrderGroupMap>& CTheDocumentSQL::GetObjectPreOrderCache()
{
    if (m_preOrderCaches.objectPreOrdersStale) {
        // Called for its effect: BuildObjectPreOrders copies from this table and does not check
        // whether it is current.
        GetPreOrderCache();
        m_preOrderCaches.BuildObjectPreOrders();
    }
    return m_preOrderCaches.objectPreOrders;
}

// Returns a copy, which stays as it is when the caches change; an object without pre-orders gives
// an empty map.
PreOrderGroupMap CTheDocumentSQL::GetObjectPreOrders(const CObjectRef& object)
{
    const auto& objects = GetObjectPreOrderCache();
    const auto found = objects.find(object);
    return found == objects.end() ? PreOrderGroupMap() : found->second;
}

PreOrderMap CTheDocumentSQL::GetPreOrders(const CObjectRef& object, const CObjectID& customer,
                                          const CObjectID& orderSet)
{
    // Order set and customer have to match exactly. An empty id is a key of its own here and not a
    // wildcard, and the lookups add nothing to the table.
    const PreOrderTable& table = GetPreOrderCache();
    const auto set = table.find(orderSet);
    if (set == table.end())
        return {};
    const auto objects = set->second.find(customer);
    if (objects == set->second.end())
        return {};
    return FindObjectPreOrders(objects->second, object);
}

bool CTheDocumentSQL::HasPreOrders(const CObjectRef& object, const CObjectID& orderSet)
{
    // "*" stands for every order set here.
    const bool everySet = orderSet == QLatin1String("*");
    // The key pairs order set and customer, so comparing its first half alone finds pre-orders of
    // whichever customer. An empty group does not count.
    for (const auto& [key, preOrders] : GetObjectPreOrders(object)) {
        if ((everySet || QString::compare(key.first, orderSet, Qt::CaseSensitive) == 0) && !preOrders.isEmpty())
            return true;
    }
    return false;
}

// Asks the database each time and neither reads nor fills the caches.
CTheDocumentImpl::ObjectRefs CTheDocumentSQL::GetPreOrderedObjects(const CObjectID& orderSet)
{
    // Each part takes a job id, and a further parameter for the order set unless that is empty: 3
    // parts give 3 or 6 parameters.
    const auto query
        = m_connection.Prepare(WithOrderSetCondition(kPreOrderedObjects, orderSet), orderSet.isEmpty() ? 3 : 6);
    BindJobAndOrderSet(*query, 3, m_jobId, orderSet);
    ObjectRefs objects;
    for (const auto rows = query->Execute(); rows->Next();)
        objects.push_back(RowOwner(*rows, 0));
    return objects;
}

bool CTheDocumentSQL::HasOpenPreOrders(const CObjectID& orderSet)
{
    // The same condition goes into all three counts, so the parameter count follows the rule of
    // GetPreOrderedObjects.
    const char* condition = OrderSetCondition(orderSet);
    const std::string statement
        = std::string("SELECT (SELECT COUNT(*) FROM PreOrders po LEFT JOIN Subjects s ON s.SubjectID=po.SubjectID  "
                      "WHERE s.JobID=? AND po.SubjectID IS NOT NULL AND Processed=0 AND PreOrderSetID")
          + condition
          + " FOR UPDATE)+(SELECT COUNT(*) FROM PreOrders po LEFT JOIN Families f ON f.FamilyID=po.FamilyID  WHERE "
            "f.JobID=? AND po.FamilyID IS NOT NULL AND Processed=0 AND PreOrderSetID"
          + condition
          + " FOR UPDATE)+(SELECT COUNT(*) FROM PreOrders po LEFT JOIN Folders g ON g.FolderID=po.FolderID  WHERE "
            "g.JobID=? AND po.FolderID IS NOT NULL AND Processed=0 AND PreOrderSetID"
          + condition + " FOR UPDATE) AS Count";
    // Prepared afresh each time, past the statement cache, and released at once: the row locks
    // it takes matter, not its speed.
    const auto query = m_connection.Server()->Prepare(statement, orderSet.isEmpty() ? 3 : 6);
    BindJobAndOrderSet(*query, 3, m_jobId, orderSet);
    // The statement adds the counts of the three kinds: 2 subject, 0 family and 1 folder
    // pre-orders give 3, hence true. The row locks last until the surrounding transaction ends, so
    // a caller that acts on the answer has to do so within that transaction.
    return query->Execute()->ScalarValue(false).ToInt() != 0;
}
