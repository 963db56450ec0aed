// The SQL job's pre-orders on the test MariaDB: their rows, their customers, the caches that
// answer the questions about them, and what a failure leaves.
#include "sqlpreorderjob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using SqlPreOrders = SqlPreOrderTest;

// A default-made id means none. It is also the key under which the caches file pre-orders whose
// set or customer column is NULL.
const CObjectID kNoSet;
const CObjectID kNoCustomer;

// A portrait line as the order screens give one: the package code and options in its
// component only, which the job database folds into the item.
PreOrderItem PortraitLine()
{
    PreOrderItem item;
    // The code packs four parts separated by "%": package P1, item key K, pose 2 and view front.
    // Stored, it becomes the package code "P1" with the options
    // "<portrait>item-key=K,pose=2,view=front</portrait>" and the component's 3 copies.
    item.Components = {PreOrderComponent{kProductPortrait, QStringLiteral("P1%K%2%front"), 3}};
    return item;
}

std::string FailInsertsInto(const std::string& table)
{
    // The signal makes each insert into the table fail from now on, so a test creates the trigger
    // after its own rows are in. The trigger's name is fixed, so only one table of the database
    // can have it at a time.
    return "CREATE TRIGGER FailInsert BEFORE INSERT ON " + table
           + " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='injected failure'";
}

// The customer rows of the job: user name, e-mail, last and first name, and whether a key
// was given.
std::vector<std::string> CustomerRows(SqlPreOrderTest& test)
{
    // The key is random, so only its presence is compared: 1 when there is one, 0 when it is NULL.
    return test.Rows("SELECT Username,Email,Lastname,Firstname,CustomerKey IS NOT NULL FROM Customers ORDER BY "
                     "CustomerID");
}

// The customer each kind of object is filed under when its pre-order names none.
struct CustomerCase {
    const char* name;
    CObjectRef object;
    const char* row; // user name, e-mail, last name, first name, key given
};

class PreOrderCustomers
    : public SqlPreOrderTest
    , public ::testing::WithParamInterface<CustomerCase> {};

// Runs for each kind of object. The first pre-order has to create a customer and the second has to
// find that same one.
TEST_P(PreOrderCustomers, AreMadeOnceFromTheObjectAndReused)
{
    const CObjectRef& object = GetParam().object;
    const CObjectID first = Probe().AddPreOrder(object, {Item("P1")}, kNoCustomer, kNoSet);
    const CObjectID second = Probe().AddPreOrder(object, {Item("P2")}, kNoCustomer, kNoSet);

    // A single row after two calls shows that the second call made no customer of its own.
    EXPECT_EQ(CustomerRows(*this), std::vector<std::string>{GetParam().row});
    const std::string customer = Scalar("SELECT CustomerID FROM Customers");
    EXPECT_EQ(Rows("SELECT PreOrderID,CustomerID FROM PreOrders ORDER BY PreOrderID"),
              (std::vector<std::string>{first.toStdString() + "|" + customer, second.toStdString() + "|" + customer}));
    // Asked for by the customer the back end chose, both pre-orders come back from one place in
    // the caches.
    EXPECT_EQ(Probe().GetPreOrders(object, QString::fromStdString(customer), kNoSet).keys(),
              (QList<CObjectID>{first, second}));
}

// The user name is made of the kind and the object's key, as in "Subject#S5". Families and folders
// have a single name, which goes into the last name; what they lack is stored as empty text, not
// as NULL.
INSTANTIATE_TEST_SUITE_P(Kinds, PreOrderCustomers,
    ::testing::Values(CustomerCase{"Subject", kSubject5, "Subject#S5|ann@example.org|Lee|Ann|1"},
                      CustomerCase{"Family", kFamily5, "Family#M5|meyer@example.org|Meyer||1"},
                      CustomerCase{"Folder", kFolder5, "Folder#F5||Class 5||1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlPreOrders, TheFoundCustomerTakesTheSubjectsPresentAddressAndNames)
{
    // The user name matches what the back end would form for subject 5, so this row is found and
    // no new one is made.
    const std::int32_t customer = AddCustomerRow("Subject#S5");
    // The subject changes after the customer was made, so the customer row has to be brought up to
    // date when it is found.
    Run("UPDATE SubjectDetails SET Email='new@example.org',`First`='Anna' WHERE SubjectID=5");

    Probe().AddPreOrder(kSubject5, {Item("P1")}, kNoCustomer, kNoSet);

    EXPECT_EQ(CustomerRows(*this), std::vector<std::string>{"Subject#S5|new@example.org|Lee|Anna|1"});
    EXPECT_EQ(Scalar("SELECT CustomerID FROM PreOrders"), Id(customer));
}

TEST_F(SqlPreOrders, AGivenCustomerIsStoredAsItIs)
{
    const std::int32_t customer = AddCustomerRow("Web shop");

    Probe().AddPreOrder(kSubject5, {Item("P1")}, QString::number(customer), kNoSet);

    // Still one customer: naming one keeps the back end from making "Subject#S5" beside it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 1);
    EXPECT_EQ(Scalar("SELECT CustomerID FROM PreOrders"), Id(customer));
}

TEST_F(SqlPreOrders, ItemsAreStoredInPositionOrderAsTheJobDatabaseHoldsThem)
{
    const std::int32_t set = AddSetRow(job, "Spring");
    const CObjectID setId = QString::number(set);
    // Loads the caches first. Stale caches ignore changes, so without this the comparison further
    // down would only set one load against another.
    Probe().GetObjectPreOrderCache();
    const CObjectID preOrder = Probe().AddPreOrder(
        kSubject5, {Item("P0", "<group>version=1</group>", 2), PortraitLine(), Item("P2", "", 1)}, kNoCustomer, setId);

    EXPECT_EQ(Rows("SELECT PreOrderSetID,SubjectID,FamilyID,FolderID,Processed FROM PreOrders"),
              std::vector<std::string>{Id(set) + "|5|NULL|NULL|0"});
    // The sequence is the position in the list, counted from 0. The portrait line, which came with
    // its code in a component, has package, options and copies in the item row itself.
    EXPECT_EQ(Rows("SELECT PreOrderID,Sequence,PackageCode,Options,Copies FROM PreOrderItems ORDER BY Sequence"),
              (std::vector<std::string>{preOrder.toStdString() + "|0|P0|<group>version=1</group>|2",
                                        preOrder.toStdString()
                                            + "|1|P1|<portrait>item-key=K,pose=2,view=front</portrait>|3",
                                        preOrder.toStdString() + "|2|P2|NULL|1"}));
    // One event for the whole pre-order, not one per item.
    EXPECT_EQ(events.entries, std::vector<std::string>{"change 2:5 set " + Id(set)});

    // The caches took the stored form, as a fresh load reads it.
    const CObjectID customer = QString::fromStdString(Scalar("SELECT CustomerID FROM Customers"));
    // Both answers are taken before the caches are dropped, so they show what AddPreOrder entered.
    const PreOrderMap cached = Probe().GetPreOrders(kSubject5, customer, setId);
    const PreOrderGroupMap cachedByObject = Probe().GetObjectPreOrders(kSubject5);
    // Forces the next question to read the tables again.
    Probe().m_preOrderCaches.ForgetPreOrders();
    EXPECT_EQ(cached, Probe().GetPreOrders(kSubject5, customer, setId));
    EXPECT_EQ(cachedByObject, Probe().GetObjectPreOrders(kSubject5));
    ASSERT_EQ(cached.size(), 1);
    // The cached item has the short package code and not "P1%K%2%front", so the entry was made
    // from the stored form.
    EXPECT_EQ(cached.first().at(1).PackageCode, QStringLiteral("P1"));
}

TEST_F(SqlPreOrders, APreOrderWithoutItemsIsStoredButNotLoaded)
{
    Probe().AddPreOrder(kSubject5, {}, kNoCustomer, kNoSet);

    EXPECT_EQ(Count("SELECT COUNT(*) FROM PreOrders"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PreOrderItems"), 0);
    // The caches hold pre-orders with at least one item, so this one exists as a row but is not
    // found by its object.
    EXPECT_TRUE(Probe().GetObjectPreOrders(kSubject5).empty());
}

TEST_F(SqlPreOrders, AFailingItemInsertLeavesNoCustomerNoPreOrderAndNoEvent)
{
    // The caches have to be loaded here: stale ones would stay empty whatever happened, and the
    // checks at the end would prove nothing.
    Probe().GetObjectPreOrderCache();
    // Only the item insert fails. The customer and the pre-order are other tables' rows, and they
    // must be gone afterwards as well.
    Run(FailInsertsInto("PreOrderItems"));

    EXPECT_ANY_THROW(Probe().AddPreOrder(kSubject5, {Item("P1")}, kNoCustomer, kNoSet));

    // The two counts are added, so 0 means that neither table has a row.
    EXPECT_EQ(Count("SELECT (SELECT COUNT(*) FROM Customers)+(SELECT COUNT(*) FROM PreOrders)"), 0);
    EXPECT_TRUE(events.entries.empty());
    EXPECT_TRUE(Probe().m_preOrderCaches.preOrders.empty());
    EXPECT_TRUE(Probe().m_preOrderCaches.objectPreOrders.empty());
}

TEST_F(SqlPreOrders, UpdatingWithAShorterListRewritesTheFirstPositionsOfThatPreOrderOnly)
{
    const std::int32_t preOrder = AddPreOrderRow(kFamily5, 0, AddCustomerRow("Family#M5"));
    // The second pre-order has items at the same positions, which would be lost if the update went
    // by sequence alone.
    const std::int32_t other = AddPreOrderRow(kSubject5);
    for (int sequence = 0; sequence < 4; ++sequence) {
        AddItemRow(preOrder, sequence, "OLD" + std::to_string(sequence));
        AddItemRow(other, sequence, "KEEP" + std::to_string(sequence));
    }
    // The update learns the owner to announce from the loaded caches, so they are filled before it
    // runs.
    Probe().GetObjectPreOrderCache();

    // Two items replace four: positions 0 and 1 get new content, and 2 and 3 must disappear.
    Probe().UpdatePreOrder(QString::number(preOrder), {Item("NEW0", "", 4), PortraitLine()});

    EXPECT_EQ(Rows("SELECT PreOrderID,Sequence,PackageCode,Copies FROM PreOrderItems ORDER BY PreOrderID,Sequence"),
              (std::vector<std::string>{Id(preOrder) + "|0|NEW0|4", Id(preOrder) + "|1|P1|3", Id(other) + "|0|KEEP0|1",
                                        Id(other) + "|1|KEEP1|1", Id(other) + "|2|KEEP2|1", Id(other) + "|3|KEEP3|1"}));
    // Kind 4 is the family. The pre-order is in no set, so nothing follows "set ".
    EXPECT_EQ(events.entries, std::vector<std::string>{"change 4:5 set "});
    const PreOrderGroupMap cached = Probe().GetObjectPreOrders(kFamily5);
    Probe().m_preOrderCaches.ForgetPreOrders();
    EXPECT_EQ(cached, Probe().GetObjectPreOrders(kFamily5));
}

TEST_F(SqlPreOrders, UpdatingAPreOrderNoCacheHoldsWritesTheItemsAndAnnouncesNothing)
{
    const std::int32_t preOrder = AddPreOrderRow(kSubject5);

    // An empty list for a pre-order that has no items is a valid update, and it leaves nothing
    // behind that would disturb the next one.
    Probe().UpdatePreOrder(QString::number(preOrder), {});
    Probe().UpdatePreOrder(QString::number(preOrder), {Item("P1")});

    EXPECT_EQ(Rows("SELECT PreOrderID,Sequence,PackageCode FROM PreOrderItems"),
              std::vector<std::string>{Id(preOrder) + "|0|P1"});
    EXPECT_TRUE(events.entries.empty()) << "no loaded cache holds the pre-order";
}

TEST_F(SqlPreOrders, DeletingAFamilysPreOrdersLeavesThoseOfTheSubjectAndFolderOfTheSameId)
{
    const std::int32_t set = AddSetRow(job, "Spring");
    const std::int32_t firstCustomer = AddCustomerRow("Family#M5");
    const std::int32_t secondCustomer = AddCustomerRow("Grandma");
    // Two customers of the family in the set, one family pre-order outside it, and a subject and a
    // folder of the same id inside it. Only the first two are to go.
    const std::int32_t first = AddPreOrderRow(kFamily5, set, firstCustomer);
    const std::int32_t second = AddPreOrderRow(kFamily5, set, secondCustomer);
    const std::int32_t noSet = AddPreOrderRow(kFamily5);
    const std::int32_t subject = AddPreOrderRow(kSubject5, set);
    const std::int32_t folder = AddPreOrderRow(kFolder5, set);
    for (const std::int32_t preOrder : {first, second, noSet, subject, folder})
        AddItemRow(preOrder, 0, "P" + Id(preOrder));
    // One order comes from a pre-order that is deleted and one from a pre-order that stays.
    AddOrderFrom("FROM-FIRST", first);
    AddOrderFrom("FROM-SUBJECT", subject);
    const CObjectID setId = QString::number(set);
    // Also loads the caches. The three groups are the set with each of its two customers, and no
    // set with no customer.
    ASSERT_EQ(Probe().GetObjectPreOrders(kFamily5).size(), 3);

    Probe().DeletePreOrders(kFamily5, setId);

    EXPECT_EQ(Rows("SELECT PreOrderID FROM PreOrders ORDER BY PreOrderID"),
              (std::vector<std::string>{Id(noSet), Id(subject), Id(folder)}));
    // Deleting a pre-order takes the orders made from it along, and this goes through DeleteOrder
    // rather than past it.
    EXPECT_EQ(Probe().deletedOrders, std::vector<std::string>{"FROM-FIRST"});
    EXPECT_EQ(Rows("SELECT OrderKey FROM Orders"), std::vector<std::string>{"FROM-SUBJECT"});
    // One event for the object and the set, although pre-orders of two customers were deleted.
    EXPECT_EQ(events.entries, std::vector<std::string>{"change 4:5 set " + Id(set)});
    const PreOrderGroupMap family = Probe().GetObjectPreOrders(kFamily5);
    ASSERT_EQ(family.size(), 1);
    // The group left is the pre-order outside the set.
    EXPECT_EQ(family.begin()->first, std::make_pair(kNoSet, kNoCustomer));
    EXPECT_EQ(Probe().GetObjectPreOrders(kSubject5).size(), 1);
    EXPECT_EQ(Probe().GetPreOrders(kFolder5, kNoCustomer, setId).keys(), QList<CObjectID>{QString::number(folder)});
    EXPECT_TRUE(Probe().GetPreOrders(kFamily5, QString::number(secondCustomer), setId).isEmpty());
}

TEST_F(SqlPreOrders, TheCachesKeepObjectsOfEachKindApartAndTheOtherJobOut)
{
    const std::int32_t subject = AddPreOrderRow(kSubject5);
    AddItemRow(subject, 0, "SUBJECT");
    // Subject 6 belongs to the other job, so the loaded caches must not contain it, even though
    // its pre-order has an item.
    AddItemRow(AddPreOrderRow(kOtherSubject6), 0, "OTHER");

    // The folder and the family have the id of the subject but no pre-orders, so an answer here
    // would mean the kind was ignored.
    EXPECT_TRUE(Probe().GetObjectPreOrders(kFolder5).empty());
    EXPECT_TRUE(Probe().GetObjectPreOrders(kFamily5).empty());
    EXPECT_TRUE(Probe().GetObjectPreOrders(kOtherSubject6).empty());
    EXPECT_TRUE(Probe().GetPreOrders(kFolder5, kNoCustomer, kNoSet).isEmpty());
    EXPECT_EQ(Probe().GetPreOrders(kSubject5, kNoCustomer, kNoSet).keys(), QList<CObjectID>{QString::number(subject)});
}

// Whether the object counts as having pre-orders for the order set asked about.
struct HasPreOrdersCase {
    const char* name;
    bool inSet;   // subject 5's pre-order is in set 12, else in none
    // A set id as text, or "*" for any set.
    const char* asked;
    bool expected;
};

class HasPreOrders
    : public SqlPreOrderTest
    , public ::testing::WithParamInterface<HasPreOrdersCase> {};

TEST_P(HasPreOrders, AnswersForTheSetAskedAbout)
{
    // The set row is there in every case, so an answer of false cannot come from the set being
    // unknown.
    AddSetTwelve();
    AddItemRow(AddPreOrderRow(kSubject5, GetParam().inSet ? 12 : 0), 0, "P1");
    AddPreOrderRow(kFamily5); // without items: no pre-order to speak of

    EXPECT_EQ(Probe().HasPreOrders(kSubject5, QString::fromLatin1(GetParam().asked)), GetParam().expected);
    EXPECT_FALSE(Probe().HasPreOrders(kFamily5, QStringLiteral("*")));
}

// Each way of asking is paired with a pre-order inside the set or outside it. "*" finds both,
// while the other two find only the pre-order filed under exactly what was asked.
INSTANTIATE_TEST_SUITE_P(Cases, HasPreOrders,
    ::testing::Values(HasPreOrdersCase{"AnySetFindsASetsPreOrder", true, "*", true},
                      HasPreOrdersCase{"AnySetFindsAPreOrderWithoutSet", false, "*", true},
                      HasPreOrdersCase{"NoSetFindsAPreOrderWithoutSet", false, "", true},
                      HasPreOrdersCase{"NoSetIgnoresASetsPreOrder", true, "", false},
                      HasPreOrdersCase{"TheSetFindsItsPreOrder", true, "12", true},
                      HasPreOrdersCase{"TheSetIgnoresAPreOrderWithoutSet", false, "12", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlPreOrders, PreOrderedObjectsAreListedOnceForTheirSet)
{
    AddSetTwelve();
    // Two pre-orders for one subject, which must still be listed once. None of the pre-orders here
    // has items, and their objects are listed all the same, unlike in HasPreOrders.
    AddPreOrderRow(kSubject5);
    AddPreOrderRow(kSubject5);
    AddPreOrderRow(kFolder5);
    AddPreOrderRow(kFamily5, 12);
    // In no set as well, but of the other job, so it must not appear.
    AddPreOrderRow(kOtherSubject6);

    // The list is compared without regard to its order: it is sorted here, and the expected one
    // below is written in sorted order.
    CTheDocumentImpl::ObjectRefs noSet = Probe().GetPreOrderedObjects(kNoSet);
    std::sort(noSet.begin(), noSet.end());
    EXPECT_EQ(noSet, (CTheDocumentImpl::ObjectRefs{kFolder5, kSubject5}));
    EXPECT_EQ(Probe().GetPreOrderedObjects(QStringLiteral("12")), CTheDocumentImpl::ObjectRefs{kFamily5});
}

// Whether set 12 still has pre-orders no order was made from.
struct OpenCase {
    const char* name;
    // True stands for a pre-order an order was already made from.
    std::vector<bool> processed; // one pre-order of the job per entry
    bool expected;
};

class HasOpenPreOrders
    : public SqlPreOrderTest
    , public ::testing::WithParamInterface<OpenCase> {};

TEST_P(HasOpenPreOrders, CountsTheSetsPreOrdersThatWereNotProcessed)
{
    AddSetTwelve();
    const CObjectRef owners[] = {kSubject5, kFamily5, kFolder5};
    // The owners take turns by position: entry 0 is the subject's, 1 the family's and 2 the
    // folder's.
    for (std::size_t i = 0; i < GetParam().processed.size(); ++i)
        AddPreOrderRow(owners[i % 3], 12, 0, GetParam().processed[i]);
    AddPreOrderRow(kSubject5);             // open, but in no set
    AddPreOrderRow(kOtherSubject6, 12, 0); // open, but of the other job

    // The two extra rows are open, so the cases that expect false also show that other sets and
    // other jobs are not counted.
    EXPECT_EQ(Probe().HasOpenPreOrders(QStringLiteral("12")), GetParam().expected);
    EXPECT_TRUE(Probe().HasOpenPreOrders(kNoSet));
}

// In the last case only entry 2 is open. That is the folder's pre-order, so a count that looked at
// subjects and families alone would miss it.
INSTANTIATE_TEST_SUITE_P(Cases, HasOpenPreOrders,
    ::testing::Values(OpenCase{"AnEmptySet", {}, false}, OpenCase{"AllProcessed", {true, true, true}, false},
                      OpenCase{"AFolderPreOrderOpen", {true, true, false}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlPreOrders, ReplacingGivesTheObjectOneNewPreOrderUnderTheFoundCustomer)
{
    const std::int32_t set = AddSetRow(job, "Spring");
    const CObjectID setId = QString::number(set);
    const std::int32_t grandma = AddCustomerRow("Grandma");
    // The old pre-order is filed under Grandma, not under the subject's own customer, so the
    // replacement has to clear the set for every customer.
    AddOrderedPreOrder(kSubject5, set, grandma, "FROM-OLD");
    const std::int32_t noSet = AddPreOrderRow(kSubject5);
    AddItemRow(noSet, 0, "NO-SET");
    // Loaded before the change, so that the comparison at the end tests how the caches were
    // updated.
    Probe().GetObjectPreOrderCache();

    // No customer is named, so the new pre-order goes to "Subject#S5", which does not exist yet
    // and is made on the way.
    const CObjectID replacement = Probe().ReplacePreOrders(kSubject5, {PortraitLine()}, kNoCustomer, setId);

    const CObjectID customer
        = QString::fromStdString(Scalar("SELECT CustomerID FROM Customers WHERE Username='Subject#S5'"));
    // The pre-order outside the set keeps its row and its NULL customer; in the set only the
    // replacement is left.
    EXPECT_EQ(Rows("SELECT PreOrderID,IFNULL(PreOrderSetID,'-'),CustomerID FROM PreOrders ORDER BY PreOrderID"),
              (std::vector<std::string>{Id(noSet) + "|-|NULL",
                                        replacement.toStdString() + "|" + Id(set) + "|" + customer.toStdString()}));
    // The order made from the old pre-order went with it.
    EXPECT_EQ(Rows("SELECT OrderKey FROM Orders"), std::vector<std::string>{});
    const PreOrderGroupMap cached = Probe().GetObjectPreOrders(kSubject5);
    // Two groups: no set with no customer, and the set with the subject's own customer. An emptied
    // group for Grandma would make it three.
    EXPECT_EQ(cached.size(), 2);
    EXPECT_EQ(Probe().GetPreOrders(kSubject5, customer, setId).keys(), QList<CObjectID>{replacement});
    EXPECT_TRUE(Probe().GetPreOrders(kSubject5, QString::number(grandma), setId).isEmpty());
    Probe().m_preOrderCaches.ForgetPreOrders();
    EXPECT_EQ(cached, Probe().GetObjectPreOrders(kSubject5)) << "the caches followed the tables";
    // Two events with the same text, as a deletion and an insertion announce one each.
    EXPECT_EQ(events.entries, (std::vector<std::string>{"change 2:5 set " + Id(set), "change 2:5 set " + Id(set)}));
}

TEST_F(SqlPreOrders, AReplacementFailingInItsInsertKeepsEverythingAsItWas)
{
    const std::int32_t set = AddSetRow(job, "Spring");
    const CObjectID setId = QString::number(set);
    // The customer is found by its user name but has no e-mail address yet. A replacement that
    // went through would fill it in, which makes the row a witness for the rollback.
    AddOrderedPreOrder(kSubject5, set, AddCustomerRow("Subject#S5"), "FROM-OLD");
    const PreOrderGroupMap before = Probe().GetObjectPreOrders(kSubject5);
    // Brings the order into the order cache, so that the failed replacement has something to drop
    // there.
    ASSERT_EQ(Probe().LoadOrders(QStringLiteral("FROM-OLD")).OrderKey, QStringLiteral("FROM-OLD"));
    const auto tables = [this] {
        // Left joins keep the pre-order's row when a related row is missing, so a lost item,
        // customer or order shows as a changed column. The e-mail address is included to catch an
        // update of the customer.
        return Rows("SELECT PreOrderID,OrderKey,Username,IFNULL(Customers.Email,'-'),PackageCode FROM PreOrders "
                    "LEFT JOIN PreOrderItems USING (PreOrderID) LEFT JOIN Customers USING (CustomerID) LEFT JOIN "
                    "OrderItems USING (PreOrderID) LEFT JOIN Orders USING (OrderID) ORDER BY PreOrderID");
    };
    const std::vector<std::string> rows = tables();
    ASSERT_EQ(rows.size(), 1);
    // Created after the old item was stored. The replacement then fails at its last kind of
    // insert, when the old pre-order has already been dealt with.
    Run(FailInsertsInto("PreOrderItems"));
    events.entries.clear();

    EXPECT_ANY_THROW(Probe().ReplacePreOrders(kSubject5, {Item("NEW")}, kNoCustomer, setId));

    EXPECT_EQ(tables(), rows)
        << "the customer found on the way was not changed either";
    // The caches may have been left alone or loaded again; either way they must give the old
    // answer.
    EXPECT_EQ(Probe().GetObjectPreOrders(kSubject5), before);
    EXPECT_TRUE(Probe().m_orderCache.stale || Probe().m_orderCache.has_order(QStringLiteral("FROM-OLD")))
        << "the order cache does not miss the order that the rollback brought back";
    // Only "change" entries are ruled out, since rfind with position 0 matches at the start of the
    // text. Other events may have been raised.
    EXPECT_TRUE(std::none_of(events.entries.begin(), events.entries.end(),
                             [](const std::string& entry) { return entry.rfind("change", 0) == 0; }));
}

TEST_F(SqlPreOrders, DeletingTheJobTakesItsSetsCustomersAndPreOrderItemsAlong)
{
    const std::int32_t set = AddSetRow(job, "Spring");
    const std::int32_t preOrder = AddPreOrderRow(kSubject5, set, AddCustomerRow("Subject#S5"));
    AddItemRow(preOrder, 0, "P1");
    // This pre-order has neither set nor customer, so its item can be reached only through the
    // folder of the job.
    AddItemRow(AddPreOrderRow(kFolder5), 0, "P2");
    const std::int32_t otherSet = AddSetRow(otherJob, "Elsewhere");
    // Written out because AddCustomerRow puts its customers into the open job.
    const std::int32_t otherCustomer = Insert("INSERT INTO Customers (CustomerKey,JobID,Username) VALUES "
                                              "(RandomUserKey()," + Id(otherJob) + ",'Subject#S6')");
    const std::int32_t otherPreOrder = AddPreOrderRow(kOtherSubject6, otherSet, otherCustomer);
    AddItemRow(otherPreOrder, 0, "KEEP");

    ASSERT_TRUE(Probe().DeleteJob());

    // The rows of the other job are the only ones left in each table, so the deletion reached
    // everything of its own job and nothing more.
    EXPECT_EQ(Rows("SELECT PreOrderSetID FROM PreOrderSets"), std::vector<std::string>{Id(otherSet)});
    EXPECT_EQ(Rows("SELECT CustomerID FROM Customers"), std::vector<std::string>{Id(otherCustomer)});
    EXPECT_EQ(Rows("SELECT PreOrderID,PackageCode FROM PreOrderItems"),
              std::vector<std::string>{Id(otherPreOrder) + "|KEEP"});
}

TEST_F(SqlPreOrders, TheOrderSummarysQuestionsForAHundredSubjectsRunOneStatement)
{
    std::string subjects;
    // Ids 100 to 199, clear of the subjects 5 and 6 of the fixture.
    for (int subject = 100; subject < 200; ++subject)
        subjects += std::string(subjects.empty() ? "" : ",") + "(" + std::to_string(subject) + "," + Id(job) + ")";
    Run("INSERT INTO Subjects (SubjectID,JobID) VALUES " + subjects);
    // The condition leaves out subjects 5 and 6, so there are exactly 100 pre-orders, and the next
    // statement gives each of them one item.
    Run("INSERT INTO PreOrders (SubjectID) SELECT SubjectID FROM Subjects WHERE SubjectID>=100");
    Run("INSERT INTO PreOrderItems (PreOrderID,Sequence,PackageCode,Copies) SELECT PreOrderID,0,'P1',1 FROM PreOrders");

    // The counters run for the whole session, so only the difference across the loop counts.
    const std::int64_t selectsBefore = SessionStatus("Com_select");
    const std::int64_t executesBefore = SessionStatus("Com_stmt_execute");
    int found = 0;
    for (int subject = 100; subject < 200; ++subject) {
        const CObjectRef object(CObjectRef::kSubject, QString::number(subject));
        // The key is the pair of set and customer, while GetPreOrders takes the customer first,
        // hence second before first.
        for (const auto& [key, preOrders] : Probe().GetObjectPreOrders(object))
            found += Probe().GetPreOrders(object, key.second, key.first).size();
    }

    EXPECT_EQ(found, 100);
    // The loop asks 200 questions, two for each subject. The first one loads the caches with a
    // single SELECT, and the others are answered from memory.
    EXPECT_EQ(SessionStatus("Com_select") - selectsBefore, 1);
    EXPECT_EQ(SessionStatus("Com_stmt_execute") - executesBefore, 1);
}

} // namespace
