// The customer a pre-order without one is filed under: one per subject, family or folder of
// the job, named after the object's key.
#include "document/sqlbackend/thedocumentsql.h"

#include "document/detailfieldset.h"
#include "document/details/detailnames.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

namespace {

// Turns an object into the id of its customer row, for InsertPreOrder when its caller names no
// customer. The object's kind and key make a username, and job and username together identify the
// row, so repeated calls for one object lead to the same customer. The row is inserted if missing
// and otherwise refreshed, then its id is read back. AddPreOrder and ReplacePreOrders run this
// inside their transaction, so a customer made for a pre-order that fails is rolled back with it.
struct CustomerTexts {
    QString username;
    QString email;
    QString lastName;
    QString firstName;
};

} // namespace

CObjectID CTheDocumentSQL::FindOrMakeCustomer(const CObjectRef& object)
{
    CustomerTexts texts;
    const DetailFieldSet& fields = GetDetailFieldSet();
    switch (object.Kind) {
    case CObjectRef::kSubject: {
        const DetailValues values = GetSubjectDetails(object.Id);
        // The prefix keeps equal keys of different kinds apart: subject key 12 gives Subject#12
        // and family key 12 gives Family#12. Changing a prefix would cut existing customers off
        // from their objects.
        texts = {QStringLiteral("Subject#") + GetSubjectKey(object.Id), GetEmailValue(fields.ItemFields, values),
                 GetLastName(fields.ItemFields, values), GetFirstName(fields.ItemFields, values)};
        break;
    }
    case CObjectRef::kFamily:
        // A family or folder has one name only; it goes in as the last name, and the first name
        // stays empty.
        texts = {QStringLiteral("Family#") + GetFamilyKey(object.Id),
                 GetEmailValue(fields.FamilyFields, GetFamilyDetails(object.Id)), GetFamilyName(object.Id), QString()};
        break;
    case CObjectRef::kFolder:
        texts = {QStringLiteral("Folder#") + GetFolderKey(object.Id),
                 GetEmailValue(fields.FolderFields, GetFolderDetails(object.Id)), GetFolderName(object.Id), QString()};
        break;
    default:
        break;
    }
    const sql::Value job = sql::Value::FromInt32(m_jobId);
    const sql::Value username = sql::Value::FromString(texts.username);

    // Test and insert are one statement, and its row count tells the cases apart: 1 means a new
    // customer, 0 that the username exists in this job. Job and username are bound twice because
    // the placeholders are positional.
    const auto insert = m_connection.Prepare(
        "INSERT INTO Customers (CustomerKey,JobID,Username,Email,Lastname,Firstname) SELECT "
        "RandomUserKey(),?,?,?,?,? FROM DUAL WHERE NOT EXISTS (SELECT * FROM Customers WHERE JobID=? AND Username=?)",
        7);
    insert->BindValue(0, job);
    insert->BindValue(1, username);
    insert->BindValue(2, sql::Value::FromString(texts.email));
    insert->BindValue(3, sql::Value::FromString(texts.lastName));
    insert->BindValue(4, sql::Value::FromString(texts.firstName));
    insert->BindValue(5, job);
    insert->BindValue(6, username);
    if (insert->Execute()->RowCount() == 0) {
        // The job has this customer already: it takes the object's present address and names.
        const auto update = m_connection.Prepare(
            "UPDATE Customers SET Email=?,Lastname=?,Firstname=? WHERE JobID=? AND Username=?", 5);
        update->BindValue(0, sql::Value::FromString(texts.email));
        update->BindValue(1, sql::Value::FromString(texts.lastName));
        update->BindValue(2, sql::Value::FromString(texts.firstName));
        update->BindValue(3, job);
        update->BindValue(4, username);
        update->Execute();
    }

    // Read back by username, not as the last insert id, because the row may have been there before
    // this call.
    const auto select
        = m_connection.Prepare("SELECT CustomerID FROM Customers WHERE JobID=? AND Username=? LIMIT 1", 2);
    select->BindValue(0, job);
    select->BindValue(1, username);
    return select->Execute()->ScalarValue(false).ToString();
}
