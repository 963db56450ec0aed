// The SQL job's order queries: the order list, one order or item, the items of an object by
// source and order set, and the items texts, all answered from the order caches.
#include "sqlorderprobe.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One package line: package key, copies, options.
using Line = std::tuple<std::string, std::int32_t, std::string>;

// A job with packages P1 (code A) and P2 (code B) and one subject.
class SqlOrderQueries : public SqlOrderTest {
protected:
    void SetUp() override
    {
        SqlOrderTest::SetUp();
        // The base SetUp may have returned early, and its return does not stop this one. Without
        // the check the inserts below would run with no open job.
        if (IsSkipped() || HasFatalFailure())
            return;
        offerId = Insert("INSERT INTO Offers (Code) VALUES ('OFFER')");
        const std::string offer = std::to_string(offerId);
        // The row ids are kept under the package key, so AddLines can name a package by "P1" and
        // still write its PackageID.
        packages["P1"] = Insert("INSERT INTO Packages (OfferID,PackageKey,Code) VALUES (" + offer + ",'P1','A')");
        packages["P2"] = Insert("INSERT INTO Packages (OfferID,PackageKey,Code) VALUES (" + offer + ",'P2','B')");
        subject = AddSubject("SUBJ1");
    }

    // The order's lines as items for the subject, keyed order key, "-" and their position.
    void AddLines(std::int32_t order, const std::string& orderKey, const std::vector<Line>& lines,
                  const std::string& preOrder = "NULL")
    {
        // Positions count from 0 in the order of the lines, so the third line of order "O1"
        // becomes item "O1-2". Tests rely on these keys to name a single item.
        int position = 0;
        for (const auto& [package, copies, options] : lines) {
            // preOrder goes into the statement as SQL text, which is why its default is the word
            // NULL and not a number. A package key that SetUp did not add makes packages.at throw.
            AddItem(order, orderKey + "-" + std::to_string(position++),
                    ",SubjectID,PackageID,Copies,PackageOptions,PreOrderID",
                    "," + std::to_string(subject) + "," + std::to_string(packages.at(package)) + ","
                        + std::to_string(copies) + ",'" + options + "'," + preOrder);
        }
    }

    // The reference carries the row id as text, not the key "SUBJ1".
    CObjectRef Subject() const { return CObjectRef(CObjectRef::kSubject, CObjectID(QString::number(subject))); }

    std::map<std::string, std::int32_t> packages;
    // Kept as a member because the package check reopens the job with this offer.
    std::int32_t offerId = 0;
    std::int32_t subject = 0;
};

struct TextCase {
    const char* name;
    std::vector<Line> lines;
    const char* text;
};

class SqlOrderText : public SqlOrderQueries, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SqlOrderText, SumsTheCopiesPerPackageCodeAndOptions)
{
    // The order is written after the back end was opened but before its first query, so the text
    // is built from the rows added here.
    AddLines(AddOrder("O1"), "O1", GetParam().lines);
    EXPECT_EQ(backEnd->GetOrderText(QStringLiteral("O1")), QString::fromUtf8(GetParam().text));
}

// Lines with the same code and options are summed: two P1 lines of one copy give "[A] x 2". A sum
// of 1 is written without a count, while a sum of 0 still shows "x 0". The content of the portrait
// tag appears in parentheses. Entries are sorted by code and then by options, so glossy comes
// before matte although matte was added first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlOrderText,
    ::testing::Values(
        TextCase{"TwoOfOneCodeAndOneWithOptions",
                 {{"P2", 1, "<portrait>glossy</portrait>"}, {"P1", 1, ""}, {"P1", 1, ""}},
                 "[A] x 2 / [B] (glossy)"},
        TextCase{"ASumOfNoCopies", {{"P1", 0, ""}}, "[A] x 0"},
        TextCase{"OneCodeWithTwoOptionsTexts",
                 {{"P1", 1, "<portrait>matte</portrait>"}, {"P1", 2, "<portrait>glossy</portrait>"}},
                 "[A] (glossy) x 2 / [A] (matte)"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Orders of sources 0 to 4 for the subject; the one of source 2 comes from a pre-order of
// order set 7.
class SqlObjectOrders : public SqlOrderQueries {
protected:
    void SetUp() override
    {
        SqlOrderQueries::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The id is kept as text because AddLines puts it straight into the PreOrderID column of
        // the item of O2.
        const std::string preOrder = std::to_string(
            Insert("INSERT INTO PreOrders (SubjectID,PreOrderSetID) VALUES (" + std::to_string(subject) + ",7)"));
        // The copies 1, 2, 1, 5 and 7 are chosen so that a sum shows which sources went into it.
        AddLines(AddOrder("O0", 0), "O0", {{"P1", 1, ""}});
        AddLines(AddOrder("O1", 1), "O1", {{"P1", 2, ""}});
        AddLines(AddOrder("O2", 2), "O2", {{"P2", 1, ""}}, preOrder);
        AddLines(AddOrder("O3", 3), "O3", {{"P2", 5, ""}});
        AddLines(AddOrder("O4", 4), "O4", {{"P2", 7, ""}});
    }

    QStringList OrderKeys(const QList<std::int32_t>& groups, const QList<std::int32_t>& variants)
    {
        QStringList keys;
        // Order key and item key are joined, so one comparison checks that an item was returned
        // with its own order, as in "O3/O3-0".
        for (const OrderItemWithOrder& item : backEnd->GetObjectOrderItems(Subject(), groups, variants))
            keys.append(item.OrderKey + u'/' + item.Item.OrderItemKey);
        return keys;
    }
};

TEST_F(SqlObjectOrders, TheSourceListsFilterTheItemsOfAnObject)
{
    // Two empty lists filter nothing, so the items of sources 0 to 4 come back in order of their
    // keys.
    EXPECT_EQ(OrderKeys({}, {}), (QStringList{"O0/O0-0", "O1/O1-0", "O2/O2-0", "O3/O3-0", "O4/O4-0"}));
    // Group 2 covers the sources 3 and 4.
    EXPECT_EQ(OrderKeys({2}, {}), (QStringList{"O3/O3-0", "O4/O4-0"}));
    // The variant narrows the groups: within group 2 it picks source 4 and drops source 3, and
    // group 1 contributes source 2.
    EXPECT_EQ(OrderKeys({1, 2}, {2}), (QStringList{"O2/O2-0", "O4/O4-0"}));
}

TEST_F(SqlObjectOrders, TheOrdersTextTakesTheFirstThreeSourcesOfTheOrderSetFilter)
{
    // With "*" the order set does not matter: sources 0 and 1 give 1 + 2 copies of A, and source 2
    // gives one of B. The 5 and 7 copies of sources 3 and 4 would show up as a larger count of B.
    EXPECT_EQ(backEnd->GetOrdersText(Subject(), QStringLiteral("*")), QStringLiteral("[A] x 3 / [B]"));
    // A null set keeps the items that came from no order set, so the item of O2 drops out and A
    // still sums to 3.
    EXPECT_EQ(backEnd->GetOrdersText(Subject(), QString()), QStringLiteral("[A] x 3"));
    // The pre-order of set 7 was used by O2 alone, which leaves its single copy of B.
    EXPECT_EQ(backEnd->GetOrdersText(Subject(), QStringLiteral("7")), QStringLiteral("[B]"));
}

TEST_F(SqlObjectOrders, AnObjectWithoutItemsGetsAnEmptyEntryInTheIndex)
{
    const CObjectRef other(CObjectRef::kSubject, CObjectID(QString::number(AddSubject("SUBJ2"))));
    EXPECT_EQ(backEnd->GetOrdersText(other, QStringLiteral("*")), QString());
    // The text query itself has brought the index up to date; nothing else in this test asks for
    // it.
    EXPECT_FALSE(backEnd->m_orderItemIndexStale);
    // The count comes first as an ASSERT because at() on the next line throws when the entry is
    // absent.
    ASSERT_EQ(backEnd->m_orderItemIndex.count(other), 1u);
    EXPECT_TRUE(backEnd->m_orderItemIndex.at(other).empty());
}

TEST_F(SqlObjectOrders, AnIndexedPlaceThatTheOrderNoLongerHasIsSkipped)
{
    // This first query builds the index, with O3 at position 0 among the places of the subject.
    ASSERT_EQ(OrderKeys({}, {}).size(), 5);
    // The order is read again without its item while the index still names it.
    Run("DELETE FROM OrderItems WHERE OrderItemKey='O3-0'");
    // Marking the order cache alone as stale leaves the index as it was. It still names position 0
    // of O3, whose item list is now empty, so the query has to check a place against the order
    // before it reads the item.
    backEnd->m_orderCache.stale = true;
    EXPECT_EQ(OrderKeys({}, {}), (QStringList{"O0/O0-0", "O1/O1-0", "O2/O2-0", "O4/O4-0"}));
}

TEST_F(SqlOrderQueries, OrdersAndItemsComeFromTheCacheInKeyOrder)
{
    AddLines(AddOrder("b"), "b", {{"P1", 1, ""}, {"P2", 2, ""}});
    // "b" and "B" are two different keys, so their orders must not be merged.
    AddLines(AddOrder("B"), "B", {{"P1", 1, ""}});
    AddOrder("a");
    // Keys sort by character code, capitals first: B, a, b. A sort that ignored case would put a
    // in front.
    EXPECT_EQ(backEnd->GetOrderIds(), (QStringList{"B", "a", "b"}));
    EXPECT_EQ(backEnd->GetOrder(QStringLiteral("b")).Items.size(), 2);

    // Position 1 of order "b" is its second line, the one with package P2.
    const OrderItem item = backEnd->GetOrderItem(QStringLiteral("b-1"));
    EXPECT_EQ(item.OrderItemKey, QStringLiteral("b-1"));
    EXPECT_EQ(item.PackageKey, QStringLiteral("P2"));
    EXPECT_EQ(item.TargetType, OrderItem::kTargetSubject);
    // Order "B" has the single item "B-0", and "b-1" differs in case, so neither may answer. A
    // lookup that finds nothing returns an item with kTargetNone and does not throw.
    EXPECT_EQ(backEnd->GetOrderItem(QStringLiteral("B-1")).TargetType, OrderItem::kTargetNone)
        << "an item key that no order holds";
}

TEST_F(SqlOrderQueries, AnItemOfAnotherJobsOrderIsNotFoundInTheOpenJob)
{
    AddOrder("MINE");
    // Loads the orders of the open job before the other job's order exists, so the lookups below
    // start from a filled cache.
    backEnd->GetOrder(QStringLiteral("MINE"));
    const std::int32_t other = AddJob("Other job", "OTHERJOB");
    const std::int32_t order = Insert("INSERT INTO Orders (JobID,OrderKey,Source) VALUES (" + std::to_string(other)
                                      + ",'THEIRS',1)");
    AddItem(order, "THEIRS-0");

    // The row is there in the database; what keeps it out is that its order belongs to another
    // job.
    EXPECT_EQ(backEnd->GetOrderItem(QStringLiteral("THEIRS-0")).TargetType, OrderItem::kTargetNone);
    EXPECT_EQ(backEnd->GetOrderItem(QStringLiteral("THEIRS-0")).OrderItemKey, QString());
}

TEST_F(SqlOrderQueries, KeysAndRowIdsTranslateInEveryJob)
{
    // The rows belong to a job that is not open. Unlike GetOrderItem, the four translations still
    // find them.
    const std::int32_t other = AddJob("Other job", "OTHERJOB");
    const std::int32_t order = Insert("INSERT INTO Orders (JobID,OrderKey,Source) VALUES (" + std::to_string(other)
                                      + ",'THEIRS',1)");
    const std::int32_t item = AddItem(order, "THEIRS-0");
    const QString orderId = QString::number(order);
    const QString itemId = QString::number(item);
    struct Translation {
        const char* name;
        // The four functions share one signature, so a member pointer lets one table cover both
        // directions for orders and items.
        QString (CTheDocumentSQL::*slot)(const QString&);
        QString argument;
        QString expected;
    };
    // An id or key without a row gives an empty string. The ids plus 1000 lie beyond the rows
    // added here, and "theirs-0" shows that item keys are matched with their case.
    const Translation translations[] = {
        {"order key of an id", &CTheDocumentSQL::OrderKeyFromId, orderId, QStringLiteral("THEIRS")},
        {"item key of an id", &CTheDocumentSQL::OrderItemKeyFromId, itemId, QStringLiteral("THEIRS-0")},
        {"order id of a key", &CTheDocumentSQL::OrderIdFromKey, QStringLiteral("THEIRS"), orderId},
        {"item id of a key", &CTheDocumentSQL::OrderItemIdFromKey, QStringLiteral("THEIRS-0"), itemId},
        {"unknown order id", &CTheDocumentSQL::OrderKeyFromId, QString::number(order + 1000), QString()},
        {"unknown item id", &CTheDocumentSQL::OrderItemKeyFromId, QString::number(item + 1000), QString()},
        {"unknown order key", &CTheDocumentSQL::OrderIdFromKey, QStringLiteral("NONE"), QString()},
        {"unknown item key", &CTheDocumentSQL::OrderItemIdFromKey, QStringLiteral("theirs-0"), QString()},
    };
    for (const Translation& t : translations)
        EXPECT_EQ((backEnd.get()->*t.slot)(t.argument), t.expected) << t.name;
}

struct PackageCheckCase {
    const char* name;
    std::vector<const char*> codes;
    bool found;
};

class SqlPreOrderPackageCheck : public SqlOrderQueries, public ::testing::WithParamInterface<PackageCheckCase> {};

TEST_P(SqlPreOrderPackageCheck, FindsEveryCodeInTheJobsOffer)
{
    // Opens the job again with the offer as the last argument. SetUp opened it without one, and
    // the codes are looked up in the packages of this offer.
    backEnd->OpenAs(job, QStringLiteral("Orders job"), 0, 0, 0, offerId);
    PreOrderItemList items;
    for (const char* code : GetParam().codes) {
        PreOrderItem item;
        item.PackageCode = QString::fromLatin1(code);
        items.append(item);
    }
    // One unknown code is enough to fail the list: "C" between the known "A" and "B" gives false.
    // A list without items passes, and "a" matches the stored code "A", in contrast to the order
    // keys.
    EXPECT_EQ(backEnd->CheckPreOrderPackages(items), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlPreOrderPackageCheck,
                         ::testing::Values(PackageCheckCase{"NoItems", {}, true},
                                           PackageCheckCase{"CodesWhateverTheirCase", {"a", "B"}, true},
                                           PackageCheckCase{"AnUnknownCode", {"A", "C", "B"}, false},
                                           PackageCheckCase{"AnEmptyCode", {""}, false}),
                         [](const ::testing::TestParamInfo<PackageCheckCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
