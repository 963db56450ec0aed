// The SQL job's retouch queue: the Retouches rows with their status and lock, and the
// pending mark of subjects, families and folders kept in the same table.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/details/familyevents.h"
#include "document/documentruntime.h"
#include "document/entityevents.h"
#include "document/orders/orderevents.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "document/subjects/subjectevents.h"
#include "foundation/text/datetext.h"

#include <string>
#include <utility>

namespace {

// Keeps two sorts of rows in one table: requests made from orders, which carry an OrderID, and one
// mark per object, which has none. CreateOrderRetouches adds the first sort, and SetRetouchPending
// writes the second and mirrors it in m_retouchPending, which GetRetouchPending reads before it
// asks the database. GetRetouches lists both sorts. A request is worked on by locking it with
// LockRetouch and handing the code it returns to FinishRetouch, which completes or releases the
// row.
constexpr char kCreateOrderRetouches[]
    = "INSERT IGNORE INTO Retouches (OrderID,RetouchDate,ProductID,SubjectID,FamilyID) SELECT DISTINCT "
      "OrderID,OrderCreated,ProductID,SubjectID,FamilyID FROM Orders LEFT JOIN OrderItems AS oi USING (OrderID) "
      "LEFT JOIN OrderComponents USING (OrderItemID) LEFT JOIN Products AS p USING (ProductID) WHERE p.Type=5 AND "
      "Orders.JobID=? AND (SubjectID IS NOT NULL AND (SELECT COUNT(*) FROM Retouches r WHERE r.OrderID=OrderID AND "
      "r.ProductID=p.ProductID AND r.SubjectID=oi.SubjectID)=0 OR FamilyID IS NOT NULL AND (SELECT COUNT(*) FROM "
      "Retouches r WHERE r.OrderID=OrderID AND r.ProductID=p.ProductID AND r.FamilyID=oi.FamilyID)=0 )";

constexpr char kListRetouches[]
    = "SELECT r.RetouchID,r.RetouchDate,o.OrderKey,p.ProductKey,r.ImageID,r.SubjectID,r.FamilyID,r.FolderID,"
      "r.Status,r.LockedAt,r.LockedBy,r.CompletedAt,r.CompletedBy,o.JobID,i.JobID,s.JobID,f.JobID,g.JobID FROM "
      "Retouches r LEFT JOIN Orders o USING (OrderID) LEFT JOIN Products p ON r.ProductID=p.ProductID LEFT JOIN "
      "Images i ON r.ImageID=i.ImageID LEFT JOIN Subjects s ON r.SubjectID=s.SubjectID LEFT JOIN Families f ON "
      "r.FamilyID=f.FamilyID LEFT JOIN Folders g ON r.FolderID=g.FolderID WHERE ";

// OrderID IS NULL picks the mark and passes over requests made from orders. Two of the three
// parameters are NULL, and a comparison with NULL is never true, so only the column of the
// object's own kind can match.
constexpr char kPendingRowOfObject[]
    = "SELECT RetouchID FROM Retouches WHERE (SubjectID=? OR FamilyID=? OR FolderID=?) AND OrderID IS NULL LIMIT 1";
constexpr char kPendingOfObject[]
    = "SELECT IsPending FROM Retouches WHERE (SubjectID=? OR FamilyID=? OR FolderID=?) AND OrderID IS NULL";

// The columns of the listing.
enum ListColumn {
    // The values are positions in the select list of kListRetouches, from kRetouchId at 0 to
    // kFolderJob at 17. A column added or moved there has to be added or moved here as well.
    kRetouchId, kRetouchDate, kOrderKey, kProductKey, kImageId, kSubjectId, kFamilyId, kFolderId, kStatus, kLockedAt,
    kLockedBy, kCompletedAt, kCompletedBy, kOrderJob, kImageJob, kSubjectJob, kFamilyJob, kFolderJob
};

// The object columns in the order in which the first one filled names the row's object,
// each with the column of its job.
struct ObjectColumn {
    int id;
    int job;
    std::int32_t kind;
};
// The order decides: a row with both an image and a subject is listed under the image, with the
// image's job.
constexpr ObjectColumn kObjectColumns[] = {{kImageId, kImageJob, CObjectRef::kImage},
                                           {kSubjectId, kSubjectJob, CObjectRef::kSubject},
                                           {kFamilyId, kFamilyJob, CObjectRef::kFamily},
                                           {kFolderId, kFolderJob, CObjectRef::kFolder}};

// NULL is the date 0, still valid; a value that is no date-time is an invalid date.
COleDateTime RetouchDateOf(const sql::Value& value)
{
    // Day 0 is midnight on 30 December 1899. A request that was never locked therefore has a valid
    // LockedAt of 0, and testing for validity does not reveal that it is unset.
    if (value.IsNull())
        return COleDateTime(0.0);
    const QDateTime dateTime = value.ToDateTime();
    if (!dateTime.isValid())
        return COleDateTime(0.0, COleDateTime::invalid);
    return COleDateTime(QDateTimeToOleDate(dateTime));
}

// Where the listing looks: the open job's rows or every job's, of the statuses asked for.
std::string RetouchCondition(std::int32_t flags, std::int32_t jobId)
{
    std::string condition;
    if (flags & kRetouchListAllJobs) {
        // Gives the conditions appended below something to follow with AND.
        condition = "TRUE";
    } else {
        const std::string job = std::to_string(jobId);
        // The job may be known through the order or through one of the four objects, so a row
        // belongs to the job as soon as one of them does.
        condition = "(o.JobID=" + job + " OR i.JobID=" + job + " OR s.JobID=" + job + " OR f.JobID=" + job
                    + " OR g.JobID=" + job + ")";
    }
    // With none of the low four bits set there is no status condition, and rows of every status
    // are listed.
    if (flags & 0x0F) {
        // Starting from FALSE lets each status add its own OR: waiting and further together give
        // AND (FALSE OR Status=0 OR Status=2).
        condition += " AND (FALSE";
        if (flags & kRetouchListWaiting)
            condition += " OR Status=0";
        if (flags & kRetouchListLocked)
            condition += " OR Status=1";
        if (flags & kRetouchListFurther)
            condition += " OR Status=2";
        if (flags & kRetouchListCompleted)
            condition += " OR Status=-1";
        condition += ")";
    }
    // This also drops the pending marks, which have no order.
    if (flags & kRetouchListWithOrder)
        condition += " AND OrderID IS NOT NULL";
    // Qualified: the products joined in have the column too.
    if (flags & kRetouchListWithProduct)
        condition += " AND r.ProductID IS NOT NULL";
    return condition;
}

// The object's three id columns, bound from the first parameter on: its own kind's column
// takes its id, the others NULL.
void BindObjectColumns(sql::PreparedStmt& statement, const CObjectRef& object)
{
    statement.BindValue(0, SqlIdValue(object.IdOfKind(CObjectRef::kSubject)));
    statement.BindValue(1, SqlIdValue(object.IdOfKind(CObjectRef::kFamily)));
    statement.BindValue(2, SqlIdValue(object.IdOfKind(CObjectRef::kFolder)));
}

// The event type appears only inside the body and cannot be deduced from the id, so each call
// names it.
template <class ObjectChangeEvent>
void FireChangeOf(const CTheDocumentSQL& backEnd, const CObjectID& id)
{
    ObjectChangeEvent changed(id);
    backEnd.FireEvent(changed);
}

} // namespace

// The two events bracket the statement, so listeners know when the batch starts and ends. The new
// rows all carry an OrderID, so they change no pending mark and m_retouchPending remains valid.
void CTheDocumentSQL::CreateOrderRetouches()
{
    ProcessOrdersBeginEvent begin;
    FireEvent(begin);
    RunJobStatement(kCreateOrderRetouches);
    ProcessOrdersEndEvent end;
    FireEvent(end);
}

// Returns pairs of job id and record, because with kRetouchListAllJobs the rows come from
// different jobs. The oldest request comes first, and the id settles the order of rows with equal
// dates.
RetouchList CTheDocumentSQL::GetRetouches(std::int32_t flags)
{
    const std::string statement
        = kListRetouches + RetouchCondition(flags, m_jobId) + " ORDER BY RetouchDate,RetouchID";
    const auto rows = m_connection.Prepare(statement, 0)->Execute();
    RetouchList list;
    while (rows->Next()) {
        RetouchRecord record;
        std::int32_t job = 0;
        bool named = false;
        // The first filled column names the object and supplies its job; the loop stops there, so
        // later ids in the row are ignored.
        for (const ObjectColumn& column : kObjectColumns) {
            const sql::Value id = SqlColumn(*rows, column.id);
            if (id.IsNull())
                continue;
            record.Object = CObjectRef(column.kind, CObjectID(id.ToString()));
            job = SqlColumn(*rows, column.job).ToInt();
            named = true;
            break;
        }
        const sql::Value orderKey = SqlColumn(*rows, kOrderKey);
        if (!named) {
            // A row with neither object nor order is no request anyone could work on.
            if (orderKey.IsNull())
                continue;
            // A request with an order but no object is kept with an empty Object and takes the job
            // of its order.
            job = SqlColumn(*rows, kOrderJob).ToInt();
        }
        record.RetouchID = SqlColumn(*rows, kRetouchId).ToString();
        record.RetouchDate = RetouchDateOf(SqlColumn(*rows, kRetouchDate));
        record.OrderKey = orderKey.ToString();
        record.ProductKey = SqlColumn(*rows, kProductKey).ToString();
        record.Status = SqlColumn(*rows, kStatus).ToInt();
        record.LockedAt = RetouchDateOf(SqlColumn(*rows, kLockedAt));
        record.LockedBy = SqlColumn(*rows, kLockedBy).ToString();
        record.CompletedAt = RetouchDateOf(SqlColumn(*rows, kCompletedAt));
        record.CompletedBy = SqlColumn(*rows, kCompletedBy).ToString();
        list.append(std::make_pair(job, record));
    }
    return list;
}

// Returns the new lock code, or an empty string if no row was locked. The caller has to keep the
// code, since FinishRetouch accepts the row only with it.
QString CTheDocumentSQL::LockRetouch(const QString& retouchId, const QString& user, bool force)
{
    const QString code = MakeRandomCode();
    // One conditional statement: of two clients locking a waiting request at once, the
    // database lets exactly one change the row.
    std::string statement = "UPDATE Retouches SET LockedAt=CURRENT_TIMESTAMP,LockedBy=?, LockCode=?,Status=1 "
                            "WHERE RetouchID=?";
    // With force the status is not tested, so a locked or completed request is locked again. The
    // new code replaces the old one, and a FinishRetouch with the earlier code then matches no
    // row.
    if (!force)
        statement += " AND Status=0";
    const auto update = m_connection.Prepare(statement, 3);
    update->BindValue(0, sql::Value::FromString(user));
    update->BindValue(1, sql::Value::FromString(code));
    update->BindValue(2, sql::Value::FromStringOrNull(retouchId));
    return update->Execute()->RowCount() != 0 ? code : QString();
}

// Completing records the locking user as the one who completed and keeps the lock columns;
// releasing clears them and puts the request back to waiting. False means that no row has this id
// with this code, for instance because a forced lock has replaced it.
bool CTheDocumentSQL::FinishRetouch(const QString& retouchId, const QString& lockCode, bool complete)
{
    // The lock code stays: it holds for the row until the next lock.
    const std::string assignments = complete
                                        ? "CompletedAt=CURRENT_TIMESTAMP,CompletedBy=LockedBy,IsPending=0,Status=-1"
                                        : "LockedAt=NULL,LockedBy=NULL,Status=0";
    const auto update
        = m_connection.Prepare("UPDATE Retouches SET " + assignments + " WHERE RetouchID=? AND LockCode=?", 2);
    update->BindValue(0, sql::Value::FromStringOrNull(retouchId));
    update->BindValue(1, sql::Value::FromString(lockCode));
    return update->Execute()->RowCount() != 0;
}

// Updates the object's mark if it has one and inserts it otherwise, so repeated calls reuse one
// row. The mark and its status are set separately: pending goes to IsPending, completed chooses
// the Status.
void CTheDocumentSQL::SetRetouchPending(const CObjectRef& object, bool pending, bool completed)
{
    const auto find = m_connection.Prepare(kPendingRowOfObject, 3);
    BindObjectColumns(*find, object);
    const QString rowId = find->Execute()->ScalarValue(false).ToString();
    const std::int32_t status = completed ? kRetouchCompleted : kRetouchWaiting;
    if (rowId.isEmpty()) {
        const auto insert = m_connection.Prepare(
            "INSERT INTO Retouches (SubjectID,FamilyID,FolderID,IsPending,Status) VALUES (?,?,?,?,?)", 5);
        BindObjectColumns(*insert, object);
        insert->BindValue(3, sql::Value::FromInt32(pending ? 1 : 0));
        insert->BindValue(4, sql::Value::FromInt32(status));
        insert->Execute();
    } else {
        const auto update = m_connection.Prepare("UPDATE Retouches SET IsPending=?,Status=? WHERE RetouchID=?", 3);
        update->BindValue(0, sql::Value::FromInt32(pending ? 1 : 0));
        update->BindValue(1, sql::Value::FromInt32(status));
        update->BindValue(2, sql::Value::FromStringOrNull(rowId));
        update->Execute();
    }
    // Set after the statement and before the events: a failed write leaves the old answer in
    // place, and a listener that calls GetRetouchPending already gets the new one.
    m_retouchPending[object] = pending;

    // Listeners hear of it in three steps: the retouch change itself, the change of the subject,
    // family or folder, and last an ItemEvent, which is fired for every kind.
    ObjectRetouchChangeEvent changed(object.Kind, object.Id);
    FireEvent(changed);
    switch (object.Kind) {
    case CObjectRef::kSubject: FireChangeOf<ChangeItemEvent>(*this, object.Id); break;
    case CObjectRef::kFamily: FireChangeOf<ChangeFamilyEvent>(*this, object.Id); break;
    case CObjectRef::kFolder: FireChangeOf<ChangeFolderEvent>(*this, object.Id); break;
    default: break;
    }
    ItemEvent items;
    FireEvent(items);
}

// The first question about an object goes to the database and later ones to m_retouchPending, so a
// mark set by another client does not show while the entry stays.
bool CTheDocumentSQL::GetRetouchPending(const CObjectRef& object)
{
    const auto cached = m_retouchPending.find(object);
    if (cached != m_retouchPending.end())
        return cached->second;
    const auto query = m_connection.Prepare(kPendingOfObject, 3);
    BindObjectColumns(*query, object);
    const auto rows = query->Execute();
    // Only the mark's own row counts: rows made from orders never make an object pending.
    const bool pending = rows->Next() && SqlColumn(*rows, 0).ToBool();
    // False is remembered too, so an object without a mark costs one query and not one for each
    // call.
    m_retouchPending.emplace(object, pending);
    return pending;
}
