// Storing order records in the SQL job: the round trip through the load, the stored forms of
// the values, replacing an order of the job, refusing another job's order, the events and the
// in-memory mirrors.
#include "sqlorderwriteprobe.h"

#include "document/orders/ordertestdata.h"

#include "document/sql/sqlerror.h"
#include "foundation/errors/myexception.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using SqlOrderStore = SqlOrderWriteTest;

TEST_F(SqlOrderStore, AnOrderWithEveryMemberSetComesBackFromTheLoad)
{
    const OrderRecord stored = FullOrder(QStringLiteral("O1"));
    Orders().InsertOrder(stored);
    // Drops the job state held in memory, so the load below has to read the rows and cannot answer
    // from what the store left in a cache.
    Orders().Close();

    ordertest::ExpectSameOrder(Orders().LoadOrders(QStringLiteral("O1")), stored);
    // Storing an order also marks the pre-order it was made from as processed.
    EXPECT_EQ(Scalar("SELECT Processed FROM PreOrders WHERE PreOrderID=" + Id("PRE1")), "1");
}

// The forms the values take in the rows, for an order whose amounts are 0 where that means
// none, read with the test's own statements.
struct StoredFormCase {
    const char* name;
    const char* statement;
    const char* expected;
};

class SqlOrderStoredForms : public SqlOrderWriteTest, public ::testing::WithParamInterface<StoredFormCase> {
protected:
    void SetUp() override
    {
        SqlOrderWriteTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        OrderRecord order = FullOrder(QStringLiteral("O1"));
        // Three amounts are 0 but are not stored alike: the surcharge and the payment amount
        // become NULL, while the discount stays 0.
        order.CcSurcharge = 0;
        order.PmtAmount = 0;
        order.Discount = 0;
        order.Notes.clear();
        // The spaces count as characters: 19 characters give 15 asterisks and then 4444. The mask
        // keeps the length of the text that was entered.
        order.PmtCcNumber = QStringLiteral("4111 2222 3333 4444");
        // A contact with nothing but notes gets no row, so the contact table names item A alone.
        order.Items.last().Contact.Notes = QStringLiteral("only notes");
        Orders().InsertOrder(order);
        // A second order with no customer, language or e-mail, for the case of empty texts. It has
        // notes while those of O1 were cleared, so the one note-read row must belong to O2.
        OrderRecord bare(2, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QDate(2026, 1, 2), QStringLiteral("O2"),
                         QString(), CObjectRef());
        bare.Notes = QStringLiteral("note");
        Orders().InsertOrder(bare);
    }
};

TEST_P(SqlOrderStoredForms, HoldInTheRows)
{
    // Scalar returns text, so numbers and truth values are compared as strings such as "1".
    EXPECT_EQ(Scalar(GetParam().statement), GetParam().expected);
}

// The target cases list one IS NULL result per column, with 1 for NULL: "1,1,1,0,1" means that
// TicketID is the one column set. The test for NULL matters because CONCAT_WS leaves out NULL
// arguments, and the positions would shift. "4:1" is four components whose only status is 1.
INSTANTIATE_TEST_SUITE_P(
    Values, SqlOrderStoredForms,
    ::testing::Values(
        StoredFormCase{"CcSurchargeOfZeroIsNull", "SELECT CcSurcharge IS NULL FROM Orders WHERE OrderKey='O1'", "1"},
        StoredFormCase{"PmtAmountOfZeroIsNull", "SELECT PmtAmount IS NULL FROM Orders WHERE OrderKey='O1'", "1"},
        StoredFormCase{"OtherAmountsOfZeroAreZero", "SELECT Discount FROM Orders WHERE OrderKey='O1'", "0"},
        StoredFormCase{"EmptyTextsAreNull",
                       "SELECT CONCAT_WS(',',Language IS NULL,Email IS NULL,CustomerID IS NULL) FROM Orders "
                       "WHERE OrderKey='O2'",
                       "1,1,1"},
        StoredFormCase{"TheCardNumberKeepsOnlyItsLastFour", "SELECT PmtCcNumber FROM Orders WHERE OrderKey='O1'",
                       "***************4444"},
        StoredFormCase{"NotesWriteOneNoteRead",
                       "SELECT GROUP_CONCAT(OrderKey) FROM OrderNoteReads INNER JOIN Orders USING (OrderID)", "O2"},
        StoredFormCase{"ComponentsAreStoredWithStatusOne",
                       "SELECT CONCAT(COUNT(*),':',GROUP_CONCAT(DISTINCT Status)) FROM OrderComponents", "4:1"},
        StoredFormCase{"ADigitalDpiOfZeroIsNull",
                       "SELECT GROUP_CONCAT(OrderItemKey) FROM OrderComponents INNER JOIN OrderItems "
                       "USING (OrderItemID) WHERE DigitalDPI IS NULL",
                       "D"},
        StoredFormCase{"ATicketTargetSetsOnlyTheTicket",
                       "SELECT CONCAT_WS(',',SubjectID IS NULL,FamilyID IS NULL,FolderID IS NULL,TicketID IS NULL,"
                       "JobID IS NULL) FROM OrderItems WHERE OrderItemKey='D'",
                       "1,1,1,0,1"},
        StoredFormCase{"NoTargetSetsNoObject",
                       "SELECT CONCAT_WS(',',SubjectID IS NULL,FamilyID IS NULL,FolderID IS NULL,TicketID IS NULL,"
                       "JobID IS NULL) FROM OrderItems WHERE OrderItemKey='F'",
                       "1,1,1,1,1"},
        StoredFormCase{"AContactOfNotesAloneIsNotStored",
                       "SELECT GROUP_CONCAT(OrderItemKey) FROM OrderItemIdentifyContacts INNER JOIN OrderItems "
                       "USING (OrderItemID)",
                       "A"},
        StoredFormCase{"AnEmptyFolderIdentificationIsARowOfNulls",
                       "SELECT CONCAT_WS(',',Name IS NULL,ID IS NULL,Folder IS NULL,Extra IS NULL) FROM "
                       "OrderItemIdentifyFolders",
                       "1,1,1,1"},
        StoredFormCase{"TwoItemsOfOneSubjectWithOneRetouchProductGiveOneRetouch",
                       "SELECT CONCAT(COUNT(*),' ',MIN(RetouchDate)) FROM Retouches", "1 2026-03-04 05:06:07"},
        StoredFormCase{"ABackgroundIsFoundInTheJob",
                       "SELECT COUNT(*) FROM OrderComponentImages WHERE BackgroundID IS NOT NULL", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlOrderStore, RaisesTheBracketAndKeepsTheThreeMirrors)
{
    // Every mirror current, so that each one follows the store.
    Orders().m_orderCache.stale = false;
    // The two getters build the item index and the key cache while the job has no orders. A mirror
    // that was stale would be reloaded on its next use, and the test would not show whether the
    // store updates it.
    Orders().GetOrderItemIndex();
    Orders().GetOrderKeyCache();

    OrderRecord order = FullOrder(QStringLiteral("O1"));
    // Sixteen digits without spaces, so the mask is 12 asterisks and 4444.
    order.PmtCcNumber = QStringLiteral("4111222233334444");
    Orders().InsertOrder(order);

    // A new key needs one bracket; replacing an order raises two.
    EXPECT_EQ(events.entries, (std::vector<std::string>{"begin", "end"}));
    ASSERT_FALSE(Orders().m_orderCache.stale);
    ASSERT_TRUE(Orders().m_orderCache.has_order(QStringLiteral("O1")));
    // The cached order must not keep the number as it was passed in, or the cache and a later
    // reload would disagree.
    EXPECT_EQ(Orders().m_orderCache[QStringLiteral("O1")].PmtCcNumber, QStringLiteral("************4444"))
        << "the cache holds what a reload reads";
    // Asserted before the index is read, because a stale index would say nothing about what the
    // store did.
    ASSERT_FALSE(Orders().m_orderItemIndexStale);
    const CObjectRef subject(CObjectRef::kSubject, CObjectID(QString::fromStdString(Id("SUBJ1"))));
    // A place is an order key and a position in its items: the first two items of O1 are for
    // SUBJ1.
    const std::set<std::pair<QString, std::int32_t>> places = {{QStringLiteral("O1"), 0}, {QStringLiteral("O1"), 1}};
    EXPECT_EQ(Orders().m_orderItemIndex.at(subject), places);
    ASSERT_FALSE(Orders().m_orderKeysStale);
    // The key cache holds the row id as text, so it is compared with the OrderID that the database
    // gave the new row.
    EXPECT_EQ(Orders().GetOrderKeyCache().at(QStringLiteral("O1")).toStdString(),
              Scalar("SELECT OrderID FROM Orders WHERE OrderKey='O1'"));
}

TEST_F(SqlOrderStore, AReplaceRemovesTheOldOrderWithItsPagesButKeepsItsPreOrders)
{
    Orders().InsertOrder(FullOrder(QStringLiteral("O1")));
    const std::string oldId = Scalar("SELECT OrderID FROM Orders WHERE OrderKey='O1'");
    // A page and a delivery queue row that depend on the old order. The replace has to clear both
    // along with it.
    const std::int32_t page = AddPackPage("A", 7);
    Run("INSERT INTO DigitalDeliveryQueue (OrderID) VALUES (" + oldId + ")");
    Orders().GetOrderItemIndex();
    // Forgets the bracket of the first store, so the list below holds the events of the replace
    // alone.
    events.entries.clear();

    OrderRecord replacement = FullOrder(QStringLiteral("O1"));
    // One item fewer than before, so leftover items of the old order would show in the counts.
    replacement.Items.removeLast();
    Orders().InsertOrder(replacement);

    // The page leaves the queue before the first bracket opens. Two brackets follow, one after the
    // other and not nested.
    EXPECT_EQ(events.entries,
              (std::vector<std::string>{"queue remove " + std::to_string(page) + "/7", "begin", "end", "begin", "end"}));
    // A replace deletes the row and inserts a new one, so the order does not keep its OrderID and
    // an id read earlier no longer finds it.
    EXPECT_NE(Scalar("SELECT OrderID FROM Orders WHERE OrderKey='O1'"), oldId);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrderItems"), static_cast<int>(replacement.Items.size()));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PackPages"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DigitalDeliveryQueue"), 0);
    // The pre-order survives the deletion of its order here, unlike when an order set is removed,
    // and it stays processed for the new order.
    EXPECT_EQ(Scalar("SELECT Processed FROM PreOrders WHERE PreOrderID=" + Id("PRE1")), "1");
    EXPECT_EQ(Orders().LoadOrders(QStringLiteral("O1")).Items.size(), replacement.Items.size());
}

TEST_F(SqlOrderStore, AReplaceThatFailsAfterItsDeleteKeepsTheOldOrderAndItsPreOrders)
{
    Orders().InsertOrder(FullOrder(QStringLiteral("O1")));
    const std::string oldId = Scalar("SELECT OrderID FROM Orders WHERE OrderKey='O1'");
    // Sets the mark back by hand. The store would set it to 1 again, so a 0 at the end shows that
    // this write was undone too.
    Run("UPDATE PreOrders SET Processed=0");
    Orders().GetOrderItemIndex();
    events.entries.clear();
    // Makes the store fail on an item text, when the old order has already been deleted inside the
    // transaction. SQLSTATE 45000 is the general state for errors raised by a statement. The
    // trigger is created before the store starts, because CREATE TRIGGER commits an open
    // transaction in MariaDB.
    Run("CREATE TRIGGER RefuseTexts BEFORE INSERT ON OrderItemText FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='no texts today'");

    EXPECT_THROW(Orders().InsertOrder(FullOrder(QStringLiteral("O1"))), sql::Error);

    // The end event is raised although the store throws, so listeners are not left inside an open
    // bracket. No second bracket follows.
    EXPECT_EQ(events.entries, (std::vector<std::string>{"begin", "end"}));
    // The same OrderID proves that the delete was rolled back; an order stored anew would have
    // another one.
    EXPECT_EQ(Scalar("SELECT OrderID FROM Orders WHERE OrderKey='O1'"), oldId);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrderItems WHERE OrderID=" + oldId), 7);
    EXPECT_EQ(Scalar("SELECT Processed FROM PreOrders WHERE PreOrderID=" + Id("PRE1")), "0");
    // The key cache has to agree with the rolled back rows and must not keep the id of the insert
    // that failed.
    EXPECT_EQ(Orders().GetOrderKeyCache().at(QStringLiteral("O1")).toStdString(), oldId);
    EXPECT_EQ(Orders().LoadOrders(QStringLiteral("O1")).Items.size(), 7);
}

TEST_F(SqlOrderStore, AKeyOfAnotherJobsOrderIsRefusedWithNothingWritten)
{
    const std::string other = std::to_string(AddJob("Other job", "OTHERJOB"));
    // The other job already uses the key O1. Language 'fr' marks the row, so an overwrite by the
    // refused order would be noticed.
    const std::string otherOrder =
        std::to_string(Insert("INSERT INTO Orders (JobID,OrderKey,Language) VALUES (" + other + ",'O1','fr')"));
    Run("INSERT INTO OrderItems (OrderID,OrderItemKey) VALUES (" + otherOrder + ",'X')");

    try {
        Orders().InsertOrder(FullOrder(QStringLiteral("O1")));
        // Reached when nothing was thrown. ADD_FAILURE records the failure and lets the checks on
        // the rows run as well.
        ADD_FAILURE() << "the order was stored";
    } catch (const CMyException& error) {
        // The message has to name the order key, so that the user can tell which order was
        // refused.
        EXPECT_NE(std::string(error.what()).find("O1"), std::string::npos) << error.what();
    }

    EXPECT_EQ(events.entries, (std::vector<std::string>{"begin", "end"}));
    // There is no WHERE here on purpose: the other job's row must be the one order in the table,
    // unchanged in id, job and language.
    EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',OrderID,JobID,Language) FROM Orders"), otherOrder + "," + other + ",fr");
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(OrderItemKey) FROM OrderItems"), "X");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrderCosts"), 0);
    // Neither the refused order nor the other job's O1 may appear among the keys of the open job.
    EXPECT_TRUE(Orders().GetOrderKeyCache().empty());
}

TEST_F(SqlOrderStore, KeysOfObjectsAreLookedUpInTheOpenJob)
{
    // The same keys in a job made before, whose rows come first.
    const std::string other = std::to_string(AddJob("Other job", "OTHERJOB"));
    // The table text opens the column list and the next piece closes it, giving for example INSERT
    // INTO Subjects (JobID,SubjectKey) VALUES (...).
    for (const char* table : {"Subjects (JobID,SubjectKey", "Families (JobID,FamilyKey", "Folders (JobID,FolderKey"})
        Run(std::string("INSERT INTO ") + table + ") VALUES (" + other + ",'DUP')");
    Run("INSERT INTO Images (JobID,ImageKey) VALUES (" + other + ",'DUPIMG')");
    // These are the ids the store has to find. A lookup by key without the job would match two
    // rows, the other job's being the older.
    const std::string subject = std::to_string(Insert("INSERT INTO Subjects (JobID,SubjectKey) VALUES (" + Job() + ",'DUP')"));
    const std::string family = std::to_string(Insert("INSERT INTO Families (JobID,FamilyKey) VALUES (" + Job() + ",'DUP')"));
    const std::string folder = std::to_string(Insert("INSERT INTO Folders (JobID,FolderKey) VALUES (" + Job() + ",'DUP')"));
    const std::string image = std::to_string(Insert("INSERT INTO Images (JobID,ImageKey) VALUES (" + Job() + ",'DUPIMG')"));

    OrderRecord order(1, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), QDate(2026, 3, 5), QStringLiteral("O1"),
                      QString(), CObjectRef());
    const std::pair<const char*, std::int32_t> targets[] = {
        {"S", OrderItem::kTargetSubject}, {"M", OrderItem::kTargetFamily}, {"G", OrderItem::kTargetFolder}};
    // The three items share the key DUP and differ in their type, so the type decides whether it
    // is looked up as a subject, a family or a folder.
    for (const auto& [key, type] : targets) {
        OrderItem item;
        item.OrderItemKey = QString::fromLatin1(key);
        item.TargetType = type;
        item.TargetKey = QStringLiteral("DUP");
        OrderComponent component;
        component.ProductKey = QStringLiteral("PROD1");
        // Every item also names the image DUPIMG, so the image lookup runs for three components.
        component.Images = {OrderComponentImage{1, QStringLiteral("DUPIMG"), QString()}};
        item.Components = {component};
        order.Items.append(item);
    }
    Orders().InsertOrder(order);

    // CONCAT_WS skips NULL, so a target that was not found would shorten the list and fail the
    // comparison.
    EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',(SELECT SubjectID FROM OrderItems WHERE OrderItemKey='S'),"
                     "(SELECT FamilyID FROM OrderItems WHERE OrderItemKey='M'),"
                     "(SELECT FolderID FROM OrderItems WHERE OrderItemKey='G'))"),
              subject + "," + family + "," + folder);
    // DISTINCT folds the three image rows into one id. A single lookup that hit the other job's
    // image would add a second id to the text.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(DISTINCT ImageID) FROM OrderComponentImages"), image);
}

} // namespace
