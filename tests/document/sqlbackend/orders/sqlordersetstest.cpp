// The SQL job's order sets on the test MariaDB: their rows, the order-set cache and moving
// pre-orders between sets.
#include "sqlpreorderjob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using SqlOrderSets = SqlPreOrderTest;

TEST_F(SqlOrderSets, AnEmptyNameIsStoredAsTextAndEachNewSetGetsItsOwnId)
{
    // Reading the ids first means the list checked further down has to show sets that were added
    // after the cache was loaded empty.
    ASSERT_TRUE(Probe().GetOrderSetIds().empty()) << "the cache is loaded before the sets are added";

    const CObjectID unnamed = Probe().AddOrderSet(QString());
    const CObjectID first = Probe().AddOrderSet(QStringLiteral("Spring"));
    const CObjectID second = Probe().AddOrderSet(QStringLiteral("Spring"));

    // Names need not be unique: a second "Spring" is a new set with its own id, not a reuse of the
    // first.
    EXPECT_NE(first, second);
    EXPECT_EQ(Rows("SELECT PreOrderSetID,JobID,Name FROM PreOrderSets ORDER BY PreOrderSetID"),
              (std::vector<std::string>{unnamed.toStdString() + "|" + Id(job) + "|",
                                        first.toStdString() + "|" + Id(job) + "|Spring",
                                        second.toStdString() + "|" + Id(job) + "|Spring"}));
    EXPECT_EQ(Probe().GetOrderSetIds(), (CTheDocumentImpl::OrderSetIds{unnamed, first, second}));
    EXPECT_EQ(Probe().GetOrderSetName(second), QStringLiteral("Spring"));
    // An add raises one event that carries the new id, in the order of the calls.
    EXPECT_EQ(events.entries, (std::vector<std::string>{"add set " + unnamed.toStdString(),
                                                        "add set " + first.toStdString(),
                                                        "add set " + second.toStdString()}));
}

TEST_F(SqlOrderSets, TheCacheHoldsOnlyThisJobsSetsInNumericIdOrder)
{
    // Set 10 is inserted before 9, and as text "10" would also sort before "9". The expected order
    // 9, 10 therefore needs a comparison of the ids as numbers.
    Run("INSERT INTO PreOrderSets (PreOrderSetID,JobID,Name) VALUES (10," + Id(job) + ",'Ten'),(9," + Id(job)
        + ",'Nine'),(11," + Id(otherJob) + ",'Elsewhere')");

    EXPECT_EQ(Probe().GetOrderSetIds(), (CTheDocumentImpl::OrderSetIds{QStringLiteral("9"), QStringLiteral("10")}));
    EXPECT_EQ(Probe().GetOrderSetName(CObjectID(QStringLiteral("9"))), QStringLiteral("Nine"));
    // The name of set 11 exists in the table, but a set of another job is treated like an unknown
    // one.
    EXPECT_EQ(Probe().GetOrderSetName(CObjectID(QStringLiteral("11"))), QString()) << "another job's set";
}

TEST_F(SqlOrderSets, RenamingASetTheCurrentCacheLacksEntersItWithTheNewName)
{
    ASSERT_TRUE(Probe().GetOrderSetIds().empty());
    // The row is added behind the back end's back, after its cache was loaded empty, so the rename
    // meets an id the cache does not hold.
    const CObjectID set = QString::number(AddSetRow(job, "Old"));

    Probe().RenameOrderSet(set, QStringLiteral("New"));

    EXPECT_EQ(Scalar("SELECT Name FROM PreOrderSets WHERE PreOrderSetID=" + set.toStdString()), "New");
    // The rename must reach the cache as well as the row; otherwise the set would stay unlisted
    // until a reload.
    EXPECT_EQ(Probe().GetOrderSetIds(), CTheDocumentImpl::OrderSetIds{set});
    EXPECT_EQ(Probe().GetOrderSetName(set), QStringLiteral("New"));
    EXPECT_EQ(events.entries, std::vector<std::string>{"rename set " + set.toStdString()});
}

TEST_F(SqlOrderSets, TheNameOfAnUnknownSetIsEmptyAndTheSetIsNotListedAfterwards)
{
    const CObjectID set = QString::number(AddSetRow(job, "Stored"));

    // Looking up a name must not create an entry for the id asked for, as operator[] of a map
    // would. The id list below would then show 999999 or an empty id next to the stored set.
    EXPECT_EQ(Probe().GetOrderSetName(CObjectID(QStringLiteral("999999"))), QString());
    EXPECT_EQ(Probe().GetOrderSetName(CObjectID()), QString());

    EXPECT_EQ(Probe().GetOrderSetIds(), CTheDocumentImpl::OrderSetIds{set});
}

TEST_F(SqlOrderSets, RemovingASetDeletesTheOrdersOfItsPreOrdersBeforeTheSet)
{
    const std::int32_t set = AddSetRow(job, "Spring");
    const std::int32_t subjectPreOrder = AddPreOrderRow(kSubject5, set);
    AddItemRow(subjectPreOrder, 0, "P1");
    const std::int32_t familyPreOrder = AddPreOrderRow(kFamily5, set);
    AddItemRow(familyPreOrder, 0, "P2");
    AddPreOrderRow(kFolder5, set); // no order was made from this one
    AddOrderFrom("ORDER-A", subjectPreOrder);
    AddOrderFrom("ORDER-B", familyPreOrder);
    // Fills the pre-order cache and the set cache before the removal, so that the checks at the
    // end see what becomes of loaded caches.
    ASSERT_EQ(Probe().GetPreOrders(kSubject5, CObjectID(), QString::number(set)).size(), 1);
    ASSERT_EQ(Probe().GetOrderSetIds().size(), 1);
    // Counts the set rows at the time an order is deleted. "with 1 sets" in the entries below
    // shows that the set's own row was still there.
    Probe().countSets = [this] { return Count("SELECT COUNT(*) FROM PreOrderSets"); };

    Probe().RemoveOrderSet(QString::number(set));

    // Sorted in a copy, as the test does not prescribe in which order the pre-orders are handled.
    std::vector<std::string> deleted = Probe().deletedOrders;
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string>{" with 1 sets", "ORDER-A with 1 sets", "ORDER-B with 1 sets"}))
        << "the pre-order without order asks for the empty key";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Orders"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PreOrderSets"), 0);
    // The subject's and the family's pre-orders went with ORDER-A and ORDER-B. The folder's
    // pre-order had no order, so its row is what remains.
    EXPECT_EQ(Rows("SELECT FolderID FROM PreOrders"), std::vector<std::string>{"5"})
        << "the set's pre-orders stay, but for those that a deleted order was made from";
    EXPECT_TRUE(Probe().GetOrderSetIds().empty());
    EXPECT_EQ(Probe().GetPreOrders(kSubject5, CObjectID(), QString::number(set)).size(), 1)
        << "the pre-order cache keeps the removed set's entries";
    // Compares the last entry alone, so events raised earlier by the deletion of the orders do not
    // matter here.
    EXPECT_EQ(events.entries.back(), "remove set " + Id(set));
}

// Which pre-orders end up in which set after a move, by owner: this job's subject and family,
// the other job's subject.
struct MoveCase {
    const char* name;
    bool fromNoSet;
    std::vector<std::string> expected; // "owner|set" rows, set "NULL" or "12"
};

class MovingOrderSets
    : public SqlPreOrderTest
    , public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovingOrderSets, MovesOnlyThisJobsPreOrdersOfTheSource)
{
    const std::int32_t set = 12;
    AddSetTwelve();
    // 0 stands for no set in the row helper, while the back end is given an empty id for the same
    // thing.
    const std::int32_t source = GetParam().fromNoSet ? 0 : set;
    AddPreOrderRow(kSubject5, source);
    AddPreOrderRow(kFamily5, source);
    // A pre-order of the other job in the same source: it has to stay where it is in both
    // directions.
    AddPreOrderRow(kOtherSubject6, source);
    const CObjectID sourceId = source ? QString::number(source) : QString();
    const CObjectID targetId = source ? QString() : QString::number(set);
    // Loads the caches so that they are current. The stale flags checked after the move can then
    // have been set by the move alone.
    Probe().GetObjectPreOrderCache();
    ASSERT_FALSE(Probe().m_preOrderCaches.preOrdersStale);

    Probe().MoveOrderSet(targetId, sourceId);

    // A row reads as subject/family|set: "5/-|12" is subject 5 in set 12 and "-/5|NULL" is family
    // 5 in no set. IFNULL is needed because CONCAT gives NULL as soon as one argument is NULL.
    EXPECT_EQ(Rows("SELECT CONCAT(IFNULL(SubjectID,'-'),'/',IFNULL(FamilyID,'-')),IFNULL(PreOrderSetID,'NULL') FROM "
                   "PreOrders ORDER BY PreOrderID"),
              GetParam().expected);
    EXPECT_TRUE(Probe().m_preOrderCaches.preOrdersStale);
    EXPECT_TRUE(Probe().m_preOrderCaches.objectPreOrdersStale);
    // Set 12 is the source in one case and the target in the other, and its row survives both.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PreOrderSets"), 1) << "the source set's row stays";
    EXPECT_EQ(events.entries, std::vector<std::string>{"move set " + sourceId.toStdString() + " to "
                                                       + targetId.toStdString()});
}

INSTANTIATE_TEST_SUITE_P(Cases, MovingOrderSets,
    ::testing::Values(MoveCase{"FromNoSetIntoSet12", true, {"5/-|12", "-/5|12", "6/-|NULL"}},
                      MoveCase{"FromSet12IntoNoSet", false, {"5/-|NULL", "-/5|NULL", "6/-|12"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
