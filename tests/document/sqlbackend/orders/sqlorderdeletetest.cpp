// Deleting an order of the SQL job and setting one text of an order item: the rows that go or
// change, the events, and the in-memory mirrors.
#include "sqlorderwriteprobe.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using SqlOrderDelete = SqlOrderWriteTest;

TEST_F(SqlOrderDelete, AKeyTheJobDoesNotHoldRunsNothing)
{
    Orders().InsertOrder(FullOrder(QStringLiteral("O1")));
    // Loads the order keys in advance, so DeleteOrder() can tell from memory that O9 is unknown.
    // Without this, the key read itself would count as a statement.
    Orders().GetOrderKeyCache();
    // InsertOrder() sends events of its own; the list is emptied so that it shows the deletion
    // alone.
    events.entries.clear();
    // Adds the session's counts of executed prepared statements and of selects. An equal sum
    // afterwards means that the call did not even look for the order in the database.
    const std::int64_t before = SessionStatus("Com_stmt_execute") + SessionStatus("Com_select");

    Orders().DeleteOrder(QStringLiteral("O9"));

    EXPECT_EQ(SessionStatus("Com_stmt_execute") + SessionStatus("Com_select"), before);
    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Orders"), 1);
}

TEST_F(SqlOrderDelete, RemovesThePagesInRowOrderAndLeavesNoDependentRow)
{
    Orders().InsertOrder(FullOrder(QStringLiteral("O1")));
    Orders().InsertOrder(FullOrder(QStringLiteral("O2")));
    // Read now because the order row is gone after the deletion, and the dependent tables are
    // searched by this id.
    const std::string id = Scalar("SELECT OrderID FROM Orders WHERE OrderKey='O1'");
    // The first page is put in queue 9 and the second in queue 4, so going by queue number would
    // reverse them. The events must follow the page rows.
    const std::int32_t first = AddPackPage("A", 9);
    const std::int32_t second = AddPackPage("D", 4);
    Run("INSERT INTO DigitalDeliveryQueue (OrderID) VALUES (" + id + ")");
    // Has the item index built before the deletion, which then has to take the order's places out
    // of it.
    Orders().GetOrderItemIndex();
    events.entries.clear();

    Orders().DeleteOrder(QStringLiteral("O1"));

    // Each page leaves its queue in an event naming the page and the queue, and both come before
    // the begin and end pair.
    EXPECT_EQ(events.entries, (std::vector<std::string>{"queue remove " + std::to_string(first) + "/9",
                                                        "queue remove " + std::to_string(second) + "/4", "begin",
                                                        "end"}));
    for (const char* table : {"Orders", "OrderItems", "OrderCosts", "OrderSurcharges", "OrderTaxes", "OrderNoteReads",
                              "Retouches", "DigitalDeliveryQueue"})
        EXPECT_EQ(Count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE OrderID=" + id), 0) << table;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PackPages"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrderComponents INNER JOIN OrderItems USING (OrderItemID) "
                    "INNER JOIN Orders USING (OrderID) WHERE OrderKey='O2'"),
              4)
        << "the other order keeps its rows";
    // Four components belong to O2 by the joined count, and four are left in total. The second
    // count is needed because a component whose item is gone would not appear in the join.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrderComponents"), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PreOrders"), 0) << "the pre-order the order came from goes";

    EXPECT_FALSE(Orders().m_orderCache.has_order(QStringLiteral("O1")));
    EXPECT_TRUE(Orders().m_orderCache.has_order(QStringLiteral("O2")));
    EXPECT_EQ(Orders().GetOrderKeyCache().count(QStringLiteral("O1")), 0u);
    // Both items of O2 belong to this subject, at positions 0 and 1. The exact set shows that O1's
    // places went and that O2's were not renumbered or dropped.
    const CObjectRef subject(CObjectRef::kSubject, CObjectID(QString::fromStdString(Id("SUBJ1"))));
    const std::set<std::pair<QString, std::int32_t>> places = {{QStringLiteral("O2"), 0}, {QStringLiteral("O2"), 1}};
    EXPECT_EQ(Orders().m_orderItemIndex.at(subject), places);
}

using SqlOrderItemText = SqlOrderWriteTest;

TEST_F(SqlOrderItemText, ANameOfOtherCaseReplacesTheTextUnderTheNewSpelling)
{
    Orders().InsertOrder(FullOrder(QStringLiteral("O1")));
    // Makes sure the order is in memory, so the change to the cached item can be checked beside
    // the row.
    Orders().LoadOrders(QStringLiteral("O1"));
    events.entries.clear();

    Orders().SetOrderItemText(QStringLiteral("O1"), QStringLiteral("A"), QStringLiteral("Size"), QStringLiteral("L"));

    const OrderItemTexts expected = {{QStringLiteral("Name"), QStringLiteral("Ann")},
                                     {QStringLiteral("Size"), QStringLiteral("L")}};
    const OrderItemTexts& cached = Orders().m_orderCache[QStringLiteral("O1")].Items.front().Texts;
    EXPECT_EQ(cached, expected);
    // The lower-case name finds the entry, so the lookup ignores case, yet the key held is the new
    // spelling. Assigning to an existing map entry would change the value and keep the old key, so
    // the entry itself has to be replaced.
    EXPECT_EQ(cached.find(QStringLiteral("size"))->first, QStringLiteral("Size"));
    EXPECT_EQ(events.entries, (std::vector<std::string>{"item changed O1/A"}));
    // Two rows in all: the text was replaced in the table as well, and no second row was added for
    // the other spelling.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT(Name,'=',Value) ORDER BY Name) FROM OrderItemText "
                     "INNER JOIN OrderItems USING (OrderItemID) WHERE OrderItemKey='A'"),
              "Name=Ann,Size=L");

    // A reload reads what was written.
    Orders().Close();
    // Closing first makes this load read the tables, where the cached order would otherwise
    // answer.
    EXPECT_EQ(Orders().LoadOrders(QStringLiteral("O1")).Items.front().Texts, expected);
}

TEST_F(SqlOrderItemText, WritesOnlyTheItemOfTheOrderInTheOpenJob)
{
    // Another job's order holds an item of the same key, stored first.
    const std::string other = std::to_string(AddJob("Other job", "OTHERJOB"));
    // Item key A now exists in two jobs, with the foreign row inserted first. A statement that
    // went by item key alone would reach that row too.
    const std::string otherOrder =
        std::to_string(Insert("INSERT INTO Orders (JobID,OrderKey) VALUES (" + other + ",'X1')"));
    Run("INSERT INTO OrderItems (OrderID,OrderItemKey) VALUES (" + otherOrder + ",'A')");
    Orders().InsertOrder(FullOrder(QStringLiteral("O1")));

    Orders().SetOrderItemText(QStringLiteral("O1"), QStringLiteral("A"), QStringLiteral("Frame"), QStringLiteral("oak"));

    // Lists the order of each item that has the new text. "O1" alone means that the other job's
    // item got none and that the text was stored once.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(OrderKey) FROM OrderItemText INNER JOIN OrderItems USING (OrderItemID) "
                     "INNER JOIN Orders USING (OrderID) WHERE Name='Frame'"),
              "O1");
}

// The item key is given as "a" while the order holds "A". Item keys are told apart by case, so the
// call ends without an exception, an event or a written text.
TEST_F(SqlOrderItemText, AnItemTheOrderDoesNotHoldChangesNothing)
{
    Orders().InsertOrder(FullOrder(QStringLiteral("O1")));
    events.entries.clear();

    Orders().SetOrderItemText(QStringLiteral("O1"), QStringLiteral("a"), QStringLiteral("Size"), QStringLiteral("L"));

    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrderItemText WHERE Value='L'"), 0);
}

} // namespace
