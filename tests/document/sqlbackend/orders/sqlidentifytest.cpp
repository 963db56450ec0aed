// The SQL job's assignment of order items to job objects, and its remembered
// identifications: what the database, the order cache, the order-item index and the event
// carry afterwards, and what a refused or failed assignment leaves.
#include "sqlorderprobe.h"

#include "document/orders/orderevents.h"
#include "document/sql/sqlerror.h"
#include "foundation/errors/myexception.h"

#include <string>
#include <vector>

namespace {

// The fields of every OrderItemIdentifiedEvent the document sends.
class IdentifiedEvents : public EventSink {
public:
    // Events of other types fail the cast and leave no entry, so the list holds identifications
    // alone, in the order they were sent. The result is false for each event, recorded or not.
    bool OnEvent(EventSource*, Event& event) override
    {
        // One text per event makes a whole event comparable in a single check: item I1 of O1 with
        // status 2 gives "O1|I1|2|kind|id". An object without an id leaves the last field empty,
        // so that text ends in a bar.
        if (const auto* identified = dynamic_cast<const OrderItemIdentifiedEvent*>(&event)) {
            events.push_back(QStringList{identified->OrderKey, identified->OrderItemKey,
                                         QString::number(identified->IdentificationStatus),
                                         QString::number(identified->ObjectKind), identified->ObjectId}
                                 .join(u'|'));
        }
        return false;
    }
    std::vector<QString> events;
};

// A job whose order O1 holds item I1 for subject S1 (a retouch product R and a print P) and
// item I2 for subject S2 (R as well), each R with its retouch row and each component with a
// pack page; a family, a folder and a ticket to assign to.
class SqlIdentifyOrderItem : public sqlbackendtest::SqlDocumentTest {
protected:
    // Parents are inserted before the rows that refer to them, because each statement is built
    // from the ids returned by earlier ones. The finished job has three components with three pack
    // pages, two of them I1's, and the tests count on those numbers.
    void SetUp() override
    {
        SqlDocumentTest::SetUp();
        // A return from the base SetUp() ends that function alone, so the skip or failure has to
        // be checked again here before the database and the document are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        job = AddJob("Orders job", "ORDERJOB");
        Probe().OpenAs(job, QStringLiteral("Orders job"));
        // The document is given the address of a fixture member, which is why TearDown() has to
        // take it back.
        Document().Connect(&identified);
        const std::string j = std::to_string(job);
        s1 = Insert("INSERT INTO Subjects (JobID,SubjectKey) VALUES (" + j + ",'SUBJ1')");
        s2 = Insert("INSERT INTO Subjects (JobID,SubjectKey) VALUES (" + j + ",'SUBJ2')");
        family = Insert("INSERT INTO Families (JobID,FamilyKey) VALUES (" + j + ",'FAM1')");
        folder = Insert("INSERT INTO Folders (JobID,FolderKey) VALUES (" + j + ",'FOLD1')");
        ticket = Insert("INSERT INTO Tickets (JobID,TicketKey) VALUES (" + j + ",'TK1')");
        const std::string retouch = std::to_string(Insert("INSERT INTO Products (ProductKey,Type) VALUES ('R',5)"));
        const std::string print = std::to_string(Insert("INSERT INTO Products (ProductKey,Type) VALUES ('P',1)"));
        order = Insert("INSERT INTO Orders (JobID,OrderKey,Source) VALUES (" + j + ",'O1',1)");
        const std::string o = std::to_string(order);
        i1 = Insert("INSERT INTO OrderItems (OrderID,OrderItemKey,SubjectID) VALUES (" + o + ",'I1'," + Id(s1) + ")");
        i2 = Insert("INSERT INTO OrderItems (OrderID,OrderItemKey,SubjectID) VALUES (" + o + ",'I2'," + Id(s2) + ")");
        // The three pairs are I1 with R, I1 with P, and I2 with R. Both items therefore hold the
        // retouch product R, which lets a test tell a change for one item from a change for the
        // whole product.
        for (const auto& [item, product] : {std::pair{i1, retouch}, {i1, print}, {i2, retouch}}) {
            const std::string component = std::to_string(Insert(
                "INSERT INTO OrderComponents (OrderItemID,ProductID) VALUES (" + Id(item) + "," + product + ")"));
            Insert("INSERT INTO PackPages (QueueID,OrderComponentID) VALUES (1," + component + ")");
        }
        // A retouch row names an order, a product and a subject but no order item. The link from
        // an item to its row runs through the item's product and its current subject, so two items
        // with the same product and subject share one row.
        for (const std::int32_t subject : {s1, s2}) {
            Insert("INSERT INTO Retouches (OrderID,ProductID,SubjectID) VALUES (" + o + "," + retouch + ","
                   + Id(subject) + ")");
        }
    }
    // Disconnects the sink before the base TearDown() runs, since the sink dies with the fixture.
    // A skipped test left SetUp() before connecting it, so there is nothing to undo.
    void TearDown() override
    {
        if (!IsSkipped())
            Document().Disconnect(&identified);
        SqlDocumentTest::TearDown();
    }

    // Gives the document a probe as its back end, so the tests reach the order functions and their
    // in-memory state through the same object that sends the document's events.
    std::shared_ptr<sqlbackendtest::OpenedSqlBackEnd> MakeDocumentBackEnd(CTheDocument& document) override
    {
        return std::make_shared<SqlOrderProbe>(Server(), &document);
    }
    // Has to name the class that MakeDocumentBackEnd() builds; change the two together.
    std::type_index DocumentBackEndType() const override { return typeid(SqlOrderProbe); }

    // The cast is unchecked and holds because MakeDocumentBackEnd() creates a SqlOrderProbe and
    // nothing else.
    SqlOrderProbe& Probe() { return static_cast<SqlOrderProbe&>(BackEnd()); }
    static std::string Id(std::int32_t id) { return std::to_string(id); }
    // Object ids are texts in the document and numbers in the tables, so a row id is turned into
    // its decimal text here.
    static CObjectRef Ref(std::int32_t kind, std::int32_t id) { return CObjectRef(kind, CObjectID(QString::number(id))); }

    // The item's SubjectID, FamilyID, FolderID and TicketID, "-" for NULL.
    std::string Targets(const std::string& itemKey)
    {
        // CONCAT_WS leaves out NULL arguments, so without IFNULL the columns would run together:
        // an item with subject 7 alone would read "7" instead of "7|-|-|-", and a family could not
        // be told from a subject.
        return Scalar("SELECT CONCAT_WS('|',IFNULL(SubjectID,'-'),IFNULL(FamilyID,'-'),IFNULL(FolderID,'-'),"
                      "IFNULL(TicketID,'-')) FROM OrderItems WHERE OrderItemKey='" + itemKey + "'");
    }
    // The subjects of the retouch rows, in subject order.
    std::string RetouchSubjects()
    {
        // GROUP_CONCAT drops NULLs as well, so a row that has lost its subject is shown as "-"
        // instead of vanishing. The fixed order makes the text comparable: rows for subjects 2 and
        // 1 read "1,2".
        return Scalar("SELECT GROUP_CONCAT(IFNULL(SubjectID,'-') ORDER BY SubjectID) FROM Retouches");
    }

    // No test here clears this list, so a comparison covers everything sent since SetUp()
    // connected it.
    IdentifiedEvents identified;

public:
    // The rows' ids; the case tables name the objects by them.
    std::int32_t job = 0;
    std::int32_t s1 = 0;
    std::int32_t s2 = 0;
    std::int32_t family = 0;
    std::int32_t folder = 0;
    std::int32_t ticket = 0;
    std::int32_t order = 0;
    std::int32_t i1 = 0;
    std::int32_t i2 = 0;
};

// One assignment to I1 and what must follow from it: the column that gets the id, and the target
// type and key of the item in memory.
struct TargetCase {
    const char* name;
    std::int32_t kind;
    // A pointer to a member and not an id, because the table is built before SetUp() has inserted
    // the rows. The test reads the id through it once the rows exist.
    std::int32_t SqlIdentifyOrderItem::*object; // none: the empty id
    // Counts from 0 in the order in which Targets() lists the columns. With -1 all four must end
    // up NULL, including the SubjectID that I1 starts with.
    int column;                                  // of SubjectID, FamilyID, FolderID, TicketID; -1 none
    std::int32_t targetType;
    const char* targetKey;
};

class SqlIdentifyTarget : public SqlIdentifyOrderItem, public ::testing::WithParamInterface<TargetCase> {};

// Compares the three places that describe one assignment, so that a change reaching the table but
// not the loaded order, or the reverse, shows up.
TEST_P(SqlIdentifyTarget, SetsTheItemsColumnOfTheKindInTheDatabaseTheCacheAndTheEvent)
{
    const TargetCase& c = GetParam();
    // Zero stands for "no id" and becomes an empty CObjectID on the next line, not the text "0".
    const std::int32_t id = c.object ? this->*c.object : 0;
    const CObjectRef object(c.kind, id ? CObjectID(QString::number(id)) : CObjectID());
    // Reading O1 first means the assignment meets an order that is already loaded, and the later
    // GetOrderItem() shows whether that copy was changed too.
    Probe().GetOrder(QStringLiteral("O1"));

    Probe().IdentifyOrderItem(QStringLiteral("I1"), 2, object);

    // The expectation starts with four empty columns and fills at most one. For the family case it
    // is "-|family id|-|-", so the old subject must be cleared and not merely joined by the
    // family.
    std::vector<std::string> columns(4, "-");
    if (c.column >= 0)
        columns[static_cast<std::size_t>(c.column)] = Id(id);
    EXPECT_EQ(Targets("I1"), columns[0] + "|" + columns[1] + "|" + columns[2] + "|" + columns[3]);
    EXPECT_EQ(Scalar("SELECT Status FROM OrderItemIdentifyStatus WHERE OrderItemID=" + Id(i1)), "2");
    const OrderItem item = Probe().GetOrderItem(QStringLiteral("I1"));
    EXPECT_EQ(item.TargetType, c.targetType);
    EXPECT_EQ(item.TargetKey, QString::fromUtf8(c.targetKey));
    EXPECT_EQ(item.IdentificationStatus, 2);
    // Exactly one event is expected, and it carries the kind and id as they were passed in, even
    // where the item ends up without a target: the NoObject case still reports the id of S2.
    EXPECT_EQ(identified.events,
              std::vector<QString>{QStringLiteral("O1|I1|2|%1|%2").arg(c.kind).arg(object.Id)});
    EXPECT_EQ(Targets("I2"), Id(s2) + "|-|-|-") << "the other item stays";
}

// The last two cases show that a target needs both a kind and an id. A subject kind with an empty
// id and the id of S2 with kind kNone each leave the item with no target at all.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SqlIdentifyTarget,
    ::testing::Values(
        TargetCase{"Subject", CObjectRef::kSubject, &SqlIdentifyOrderItem::s2, 0, OrderItem::kTargetSubject, "SUBJ2"},
        TargetCase{"Family", CObjectRef::kFamily, &SqlIdentifyOrderItem::family, 1, OrderItem::kTargetFamily, "FAM1"},
        TargetCase{"Folder", CObjectRef::kFolder, &SqlIdentifyOrderItem::folder, 2, OrderItem::kTargetFolder, "FOLD1"},
        TargetCase{"Ticket", CObjectRef::kTicket, &SqlIdentifyOrderItem::ticket, 3, OrderItem::kTargetTicket, "TK1"},
        TargetCase{"SubjectWithoutId", CObjectRef::kSubject, nullptr, -1, OrderItem::kTargetNone, ""},
        TargetCase{"NoObject", CObjectRef::kNone, &SqlIdentifyOrderItem::s2, -1, OrderItem::kTargetNone, ""}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// Follows the retouch rows through three assignments: status 0 moves none, status 1 moves the row
// of the object the item had before, and a move to a family changes the column that the row uses.
TEST_F(SqlIdentifyOrderItem, StatusOneMovesOnlyTheRetouchRowsOfTheItemsFormerObject)
{
    const std::int32_t s3 = Insert("INSERT INTO Subjects (JobID,SubjectKey) VALUES (" + Id(job) + ",'SUBJ3')");
    Probe().IdentifyOrderItem(QStringLiteral("I1"), 0, Ref(CObjectRef::kSubject, s3));
    EXPECT_EQ(RetouchSubjects(), Id(s1) + "," + Id(s2)) << "another status leaves the retouch rows";

    // The rows of I1's former object are the ones to follow it; I1 now points at s3.
    Run("UPDATE OrderItems SET SubjectID=" + Id(s1) + " WHERE OrderItemID=" + Id(i1));
    // The item's table row was just set back to S1, and S1's retouch row is the one that moves.
    // The former object is thus what the table holds when the call is made, not the S3 of the
    // previous assignment.
    Probe().IdentifyOrderItem(QStringLiteral("I1"), 1, Ref(CObjectRef::kSubject, s3));
    EXPECT_EQ(RetouchSubjects(), Id(s2) + "," + Id(s3)) << "I2's row for the same product stays with S2";

    // The row changes from a subject to a family: SubjectID becomes NULL and FamilyID is filled,
    // which reads as "-/" and the family id.
    Probe().IdentifyOrderItem(QStringLiteral("I2"), 1, Ref(CObjectRef::kFamily, family));
    EXPECT_EQ(Scalar("SELECT CONCAT(IFNULL(SubjectID,'-'),'/',FamilyID) FROM Retouches WHERE FamilyID IS NOT NULL"),
              "-/" + Id(family));
}

// Covers the two cases in which status 1 must not move a row: another item of the order still
// needs it, or the new object already has one for the same product.
TEST_F(SqlIdentifyOrderItem, ARetouchRowStaysWhileAnotherItemHoldsItAndIsNotMadeTwice)
{
    const std::int32_t s3 = Insert("INSERT INTO Subjects (JobID,SubjectKey) VALUES (" + Id(job) + ",'SUBJ3')");
    // I3 repeats I2's subject and, with the component below, its product R, so both items depend
    // on the single retouch row of S2.
    const std::int32_t i3 =
        Insert("INSERT INTO OrderItems (OrderID,OrderItemKey,SubjectID) VALUES (" + Id(order) + ",'I3'," + Id(s2) + ")");
    Insert("INSERT INTO OrderComponents (OrderItemID,ProductID) VALUES (" + Id(i3)
           + ",(SELECT ProductID FROM Products WHERE ProductKey='R'))");

    // I2 leaves for S3 while I3 stays. S2's row is neither moved nor copied, so S3 gets none.
    Probe().IdentifyOrderItem(QStringLiteral("I2"), 1, Ref(CObjectRef::kSubject, s3));
    EXPECT_EQ(RetouchSubjects(), Id(s1) + "," + Id(s2)) << "I3 still holds the product for S2";

    // With I3 gone, the next step rests on S2's existing row alone.
    Run("DELETE FROM OrderItems WHERE OrderItemID=" + Id(i3));
    // I1 comes from S1 to S2. Moving S1's row along would give S2 two rows for R and the text
    // "S2,S2", so S1's row stays where it is.
    Probe().IdentifyOrderItem(QStringLiteral("I1"), 1, Ref(CObjectRef::kSubject, s2));
    EXPECT_EQ(RetouchSubjects(), Id(s1) + "," + Id(s2)) << "S2 has its row already";
}

// I1 is assigned to the subject it already has, with status 0, so neither a new target nor status
// 1 can be the reason its two pages go. One of the three pages is left.
TEST_F(SqlIdentifyOrderItem, ThePackPagesOfTheItemGoWhateverTheStatusAndItsComponentsStay)
{
    Probe().IdentifyOrderItem(QStringLiteral("I1"), 0, Ref(CObjectRef::kSubject, s1));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PackPages"), 1) << "I2's page stays";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrderComponents WHERE OrderItemID=" + Id(i1)), 2);
}

TEST_F(SqlIdentifyOrderItem, TheItemMovesToItsNewObjectInTheOrderItemIndex)
{
    // Lists the items found for an object as "order/item". An empty list means that the index
    // holds no item for it.
    const auto keysOf = [this](const CObjectRef& object) {
        QStringList keys;
        for (const OrderItemWithOrder& entry : Probe().GetObjectOrderItems(object, {}, {}))
            keys.append(entry.OrderKey + u'/' + entry.Item.OrderItemKey);
        return keys;
    };
    // This first read also brings the index up to date, so the assignment that follows has an
    // existing index to change.
    EXPECT_EQ(keysOf(Ref(CObjectRef::kSubject, s1)), QStringList{"O1/I1"});

    Probe().IdentifyOrderItem(QStringLiteral("I1"), 1, Ref(CObjectRef::kFamily, family));

    // The index must have been changed in place. If it were merely marked stale, the lookups below
    // would rebuild it from the orders and pass without showing the move.
    EXPECT_FALSE(Probe().m_orderItemIndexStale);
    EXPECT_EQ(keysOf(Ref(CObjectRef::kSubject, s1)), QStringList{});
    EXPECT_EQ(keysOf(Ref(CObjectRef::kFamily, family)), QStringList{"O1/I1"});
    EXPECT_EQ(Probe().GetOrder(QStringLiteral("O1")).Items.at(0).TargetKey, QStringLiteral("FAM1"));
}

// An item key that the open job's orders do not hold: of no order at all, and of another
// job's order.
TEST_F(SqlIdentifyOrderItem, AnUnknownItemIsRefusedAndNothingIsWritten)
{
    // I9 exists in the table but belongs to an order of a job that is not open, so finding an item
    // by its key alone would be wrong.
    const std::int32_t other = AddJob("Other job", "OTHERJOB");
    const std::int32_t theirs = Insert("INSERT INTO Orders (JobID,OrderKey,Source) VALUES (" + Id(other) + ",'O9',1)");
    Insert("INSERT INTO OrderItems (OrderID,OrderItemKey,SubjectID) VALUES (" + Id(theirs) + ",'I9'," + Id(s1) + ")");

    for (const char* key : {"NONE", "I9"}) {
        try {
            Probe().IdentifyOrderItem(QString::fromLatin1(key), 1, Ref(CObjectRef::kSubject, s2));
            // Reached when the call returns without throwing, which is itself the failure.
            ADD_FAILURE() << key << " was identified";
        } catch (const CMyException& error) {
            EXPECT_EQ(error.GetHResult(), E_INVALIDARG) << key;
        }
    }
    // The refusal has to come before the first write: no status row, I9's subject unchanged, all
    // three pack pages of SetUp() still there, and no event.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrderItemIdentifyStatus"), 0);
    EXPECT_EQ(Targets("I9"), Id(s1) + "|-|-|-");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PackPages"), 3);
    EXPECT_TRUE(identified.events.empty());
}

TEST_F(SqlIdentifyOrderItem, AFailingStatementRollsEverythingBackAndChangesNoMirror)
{
    // Fills the index before the failure, so the same lookup at the end can show that its entry
    // was left alone.
    Probe().GetObjectOrderItems(Ref(CObjectRef::kSubject, s1), {}, {});
    // Makes the delete of the pack pages fail inside the database. It strikes in the middle of the
    // assignment, so statements that ran earlier in it have to be undone.
    Run("CREATE TRIGGER NoPageDelete BEFORE DELETE ON PackPages FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='pages are kept'");

    EXPECT_THROW(Probe().IdentifyOrderItem(QStringLiteral("I1"), 1, Ref(CObjectRef::kFamily, family)), sql::Error);

    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrderItemIdentifyStatus"), 0);
    EXPECT_EQ(Targets("I1"), Id(s1) + "|-|-|-");
    EXPECT_EQ(RetouchSubjects(), Id(s1) + "," + Id(s2));
    // The mirrors and the event may follow only once the database work has succeeded. Changed any
    // earlier, the item would read FAM1 here although its row still names SUBJ1.
    EXPECT_EQ(Probe().GetOrderItem(QStringLiteral("I1")).TargetKey, QStringLiteral("SUBJ1"));
    EXPECT_EQ(Probe().GetObjectOrderItems(Ref(CObjectRef::kSubject, s1), {}, {}).size(), 1);
    EXPECT_TRUE(identified.events.empty());
}

// Five calls with four different keys leave four entries: the second "k-subject" neither replaces
// the first nor throws.
TEST_F(SqlIdentifyOrderItem, LookupsAreTheJobsOwnAndARepeatedKeyKeepsItsFirstObject)
{
    EXPECT_TRUE(Probe().GetIdentifiedLookups().empty());

    Probe().AddIdentifiedLookup(QStringLiteral("k-subject"), Ref(CObjectRef::kSubject, s1));
    Probe().AddIdentifiedLookup(QStringLiteral("k-family"), Ref(CObjectRef::kFamily, family));
    Probe().AddIdentifiedLookup(QStringLiteral("k-folder"), Ref(CObjectRef::kFolder, folder));
    // The kind is subject but the id is empty, so no object is stored with the key. It reads back
    // as a default CObjectRef, without the kind, and the key itself is still remembered.
    Probe().AddIdentifiedLookup(QStringLiteral("k-none"), CObjectRef(CObjectRef::kSubject, CObjectID()));
    Probe().AddIdentifiedLookup(QStringLiteral("k-subject"), Ref(CObjectRef::kSubject, s2));
    // A row of another job, written past the back end. It must not appear among the lookups of the
    // open job.
    Run("INSERT INTO IdentifiedLookups (JobID,IdentifyKey,SubjectID) VALUES (" + Id(AddJob("Other", "OTHERJOB"))
        + ",'k-other'," + Id(s2) + ")");

    const IdentifiedLookupMap expected{{QStringLiteral("k-family"), Ref(CObjectRef::kFamily, family)},
                                       {QStringLiteral("k-folder"), Ref(CObjectRef::kFolder, folder)},
                                       {QStringLiteral("k-none"), CObjectRef()},
                                       {QStringLiteral("k-subject"), Ref(CObjectRef::kSubject, s1)}};
    EXPECT_EQ(Probe().GetIdentifiedLookups(), expected);
}

} // namespace
