/*
 * Sets up a job whose subject, family and folder share the id 5, next to a second job, and gives
 * the pre-order tests ways to write and read rows directly. The Add helpers insert past the back
 * end, so caches that are already loaded do not learn of their rows; tests add rows first and load
 * afterwards. The probe and the event log turn order deletions and events into short texts, and
 * Rows does the same for query results, so that expectations are plain lists of strings. The job's
 * rows go in before the job is opened, and the log is connected last.
 */
#include "sqlpreorderjob.h"

#include "document/orders/orderevents.h"

// Declared extern in the header, which gives these constants external linkage so that the test
// file can use them. Three of them share the id 5 and are told apart by kind alone.
const CObjectRef kSubject5(CObjectRef::kSubject, CObjectID(QStringLiteral("5")));
const CObjectRef kFamily5(CObjectRef::kFamily, CObjectID(QStringLiteral("5")));
const CObjectRef kFolder5(CObjectRef::kFolder, CObjectID(QStringLiteral("5")));
const CObjectRef kOtherSubject6(CObjectRef::kSubject, CObjectID(QStringLiteral("6")));

PreOrderItem Item(const char* packageCode, const char* optionsText, std::int32_t copies)
{
    return PreOrderItem(QString(), QString::fromLatin1(packageCode), QString::fromLatin1(optionsText), copies);
}

std::string Id(std::int32_t id)
{
    return std::to_string(id);
}

// The note is taken before the order is deleted, so countSets sees the tables as they are at the
// time of the request. With one set row left the entry reads "FROM-OLD with 1 sets"; without a
// countSets function it is the order key alone.
void SqlPreOrderProbe::DeleteOrder(const QString& orderKey)
{
    deletedOrders.push_back(orderKey.toStdString()
                            + (countSets ? " with " + std::to_string(countSets()) + " sets" : std::string()));
    OpenedSqlBackEnd::DeleteOrder(orderKey);
}

// The kind is written as its number, so a change to subject 5 in set 12 reads "change 2:5 set 12".
// For a pre-order in no set the text ends after "set " with the blank kept. Other events leave no
// entry.
bool PreOrderEventLog::OnEvent(EventSource*, Event& event)
{
    if (auto* change = dynamic_cast<ObjectOrderChangeEvent*>(&event))
        entries.push_back("change " + std::to_string(change->ObjectKind) + ":" + change->ObjectId.toStdString()
                          + " set " + change->PreOrderSetKey.toStdString());
    else if (auto* added = dynamic_cast<AddOrderSetEvent*>(&event))
        entries.push_back("add set " + added->OrderSetId.toStdString());
    else if (auto* renamed = dynamic_cast<RenameOrderSetEvent*>(&event))
        entries.push_back("rename set " + renamed->OrderSetId.toStdString());
    else if (auto* removed = dynamic_cast<RemoveOrderSetEvent*>(&event))
        entries.push_back("remove set " + removed->OrderSetId.toStdString());
    else if (auto* moved = dynamic_cast<MoveOrderSetEvent*>(&event))
        entries.push_back("move set " + moved->SourceOrderSetId.toStdString() + " to "
                          + moved->TargetOrderSetId.toStdString());
    return false;
}

std::shared_ptr<sqlbackendtest::OpenedSqlBackEnd> SqlPreOrderTest::MakeDocumentBackEnd(CTheDocument& document)
{
    return std::make_shared<SqlPreOrderProbe>(Server(), &document);
}

std::type_index SqlPreOrderTest::DocumentBackEndType() const
{
    return typeid(SqlPreOrderProbe);
}

void SqlPreOrderTest::SetUp()
{
    SqlDocumentTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // Both jobs are needed before the loop, because their ids are built into the statements.
    job = AddJob("Pre-order job", "PREORDER");
    otherJob = AddJob("Other job", "OTHERJOB");
    // The order of the statements matters: the detail columns are added before the rows that fill
    // them, and the subjects and families are inserted before their details. The ids 5 and 6 are
    // given explicitly so that they match the object constants.
    for (const std::string& statement : std::initializer_list<std::string>{
             "INSERT INTO Fields (FieldSet,Sequence,Name,Type,Special) VALUES (3,1,'First',0,2),(3,2,'Last',0,3),"
             "(3,3,'Email',0,NULL),(5,1,'Email',0,NULL)",
             std::string("ALTER TABLE SubjectDetails ADD COLUMN `First` VARCHAR(64) NULL, ADD COLUMN `Last` "
                         "VARCHAR(64) NULL, ADD COLUMN Email VARCHAR(64) NULL"),
             std::string("ALTER TABLE FamilyDetails ADD COLUMN Email VARCHAR(64) NULL"),
             "INSERT INTO Folders (FolderID,JobID,FolderKey,Name) VALUES (5," + Id(job) + ",'F5','Class 5'),(6,"
                 + Id(otherJob) + ",'F6','Class 6')",
             "INSERT INTO Families (FamilyID,JobID,FamilyKey,Name) VALUES (5," + Id(job) + ",'M5','Meyer')",
             "INSERT INTO Subjects (SubjectID,JobID,SubjectKey) VALUES (5," + Id(job) + ",'S5'),(6," + Id(otherJob)
                 + ",'S6')",
             std::string("INSERT INTO SubjectDetails (SubjectID,`First`,`Last`,Email) VALUES "
                         "(5,'Ann','Lee','ann@example.org')"),
             std::string("INSERT INTO FamilyDetails (FamilyID,Email) VALUES (5,'meyer@example.org')"),
         })
        Run(statement);
    // Opened once the rows are there, so that whatever opening reads includes the added fields and
    // objects.
    BackEnd().OpenAs(job, QStringLiteral("Pre-order job"));
    Document().Connect(&events);
}

void SqlPreOrderTest::TearDown()
{
    if (!IsSkipped())
        Document().Disconnect(&events);
    SqlDocumentTest::TearDown();
}

// The kind of the owner picks the one owner column that is filled; a kind other than subject or
// family goes to FolderID. AddPreOrderRow(kFamily5, 12) writes FamilyID 5, set 12, a NULL customer
// and processed 0.
std::int32_t SqlPreOrderTest::AddPreOrderRow(const CObjectRef& owner, std::int32_t orderSet, std::int32_t customer,
                                             bool processed)
{
    const char* column = owner.Kind == CObjectRef::kSubject  ? "SubjectID"
                         : owner.Kind == CObjectRef::kFamily ? "FamilyID"
                                                             : "FolderID";
    return Insert(std::string("INSERT INTO PreOrders (") + column + ",PreOrderSetID,CustomerID,Processed) VALUES ("
                  + owner.Id.toStdString() + "," + (orderSet ? Id(orderSet) : "NULL") + ","
                  + (customer ? Id(customer) : "NULL") + "," + (processed ? "1" : "0") + ")");
}

void SqlPreOrderTest::AddItemRow(std::int32_t preOrder, int sequence, const std::string& packageCode, int copies)
{
    Run("INSERT INTO PreOrderItems (PreOrderID,Sequence,PackageCode,Copies) VALUES (" + Id(preOrder) + ","
        + std::to_string(sequence) + ",'" + packageCode + "'," + std::to_string(copies) + ")");
}

std::int32_t SqlPreOrderTest::AddSetRow(std::int32_t setJob, const std::string& name)
{
    return Insert("INSERT INTO PreOrderSets (JobID,Name) VALUES (" + Id(setJob) + ",'" + name + "')");
}

// The fixed id lets parameter tables, which are built before any row exists, name the set as "12".
void SqlPreOrderTest::AddSetTwelve()
{
    Run("INSERT INTO PreOrderSets (PreOrderSetID,JobID,Name) VALUES (12," + Id(job) + ",'Twelve')");
}

// The row belongs to the open job and has a key, but no e-mail address or names, so a test can
// tell whether the back end filled them in later.
std::int32_t SqlPreOrderTest::AddCustomerRow(const std::string& username)
{
    return Insert("INSERT INTO Customers (CustomerKey,JobID,Username) VALUES (RandomUserKey()," + Id(job) + ",'"
                  + username + "')");
}

// The link from an order to its pre-order is in the item row, not in the order row. An order
// "FROM-OLD" gets the item "FROM-OLD-1".
std::int32_t SqlPreOrderTest::AddOrderFrom(const std::string& orderKey, std::int32_t preOrder)
{
    const std::int32_t order
        = Insert("INSERT INTO Orders (JobID,OrderKey,Source) VALUES (" + Id(job) + ",'" + orderKey + "',1)");
    Run("INSERT INTO OrderItems (OrderID,OrderItemKey,PreOrderID) VALUES (" + Id(order) + ",'" + orderKey + "-1',"
        + Id(preOrder) + ")");
    return order;
}

std::int32_t SqlPreOrderTest::AddOrderedPreOrder(const CObjectRef& owner, std::int32_t orderSet,
                                                 std::int32_t customer, const std::string& orderKey)
{
    const std::int32_t preOrder = AddPreOrderRow(owner, orderSet, customer);
    AddItemRow(preOrder, 0, "OLD");
    AddOrderFrom(orderKey, preOrder);
    return preOrder;
}

// A statement that finds nothing gives an empty vector. A row with 5, NULL and 0 becomes
// "5|NULL|0", while an empty text leaves nothing between its bars, so the two can be told apart.
std::vector<std::string> SqlPreOrderTest::Rows(const std::string& statement)
{
    std::vector<std::string> rows;
    for (const auto result = Run(statement); result->Next();) {
        std::string row;
        for (int column = 0; column < result->ColumnCount(); ++column) {
            sql::Value value;
            const bool present = result->GetColumn(column, &value);
            // The bar goes before each column except the first, so there is none at the end of a
            // row.
            row += (column ? "|" : "") + (present && !value.IsNull() ? value.ToStdString() : std::string("NULL"));
        }
        rows.push_back(row);
    }
    return rows;
}
