// The SQL back end's order-set and pre-order caches on their own.
#include "document/sqlbackend/orders/sqlpreordercache.h"

#include <gtest/gtest.h>

namespace {

// Both objects have the id 5 and differ only in kind, so a cache that looked at the id alone would
// mix them up.
const CObjectRef kSubject5(CObjectRef::kSubject, CObjectID(QStringLiteral("5")));
const CObjectRef kFolder5(CObjectRef::kFolder, CObjectID(QStringLiteral("5")));

PreOrderItemList Items(const char* packageCode)
{
    return {PreOrderItem(QString(), QString::fromLatin1(packageCode), QString(), 1)};
}

// Both pre-order caches loaded: subject 5 with pre-order 1 in set 12 for customer 3, folder
// 5 with pre-order 2 in no set for no customer.
SqlPreOrderCaches LoadedCaches()
{
    SqlPreOrderCaches caches;
    // The nesting is order set, customer, object, then pre-order id.
    caches.preOrders[QStringLiteral("12")][QStringLiteral("3")][kSubject5].insert(QStringLiteral("1"), Items("A"));
    // An empty id stands for no set and for no customer, and is a key like any other.
    caches.preOrders[CObjectID()][CObjectID()][kFolder5].insert(QStringLiteral("2"), Items("B"));
    // Without this the caches count as not loaded, and EnterPreOrder would leave them unchanged.
    caches.preOrdersStale = false;
    // Derives the view by object from preOrders, so it has to run after the entries are in.
    caches.BuildObjectPreOrders();
    return caches;
}

TEST(SqlPreOrderCaches, SeeTheSamePreOrdersFromTheObjectKeepingKindsApart)
{
    const SqlPreOrderCaches caches = LoadedCaches();

    ASSERT_EQ(caches.objectPreOrders.size(), 2);
    const PreOrderGroupMap& folder = caches.objectPreOrders.at(kFolder5);
    ASSERT_EQ(folder.size(), 1);
    // The groups of an object are keyed by the pair of set and customer, in that order.
    EXPECT_EQ(folder.begin()->first, std::make_pair(CObjectID(), CObjectID()));
    EXPECT_EQ(folder.begin()->second.keys(), QList<CObjectID>{QStringLiteral("2")});
    EXPECT_EQ(caches.objectPreOrders.at(kSubject5).begin()->first,
              std::make_pair(CObjectID(QStringLiteral("12")), CObjectID(QStringLiteral("3"))));
}

TEST(SqlPreOrderCaches, EnterAPreOrderBesideTheOthersOrInTheirPlace)
{
    SqlPreOrderCaches caches = LoadedCaches();
    const PreOrderOwner owner{kSubject5, QStringLiteral("12"), QStringLiteral("3")};

    // With false as the last argument the new pre-order joins pre-order 1 in the same place.
    caches.EnterPreOrder(owner, QStringLiteral("7"), Items("C"), false);
    EXPECT_EQ(caches.preOrders.at(owner.OrderSet).at(owner.Customer).at(kSubject5).keys(),
              (QList<CObjectID>{QStringLiteral("1"), QStringLiteral("7")}));

    // With true the place is emptied first: 1 and 7 go and only 8 is left.
    caches.EnterPreOrder(owner, QStringLiteral("8"), Items("D"), true);
    const PreOrderMap& replaced = caches.preOrders.at(owner.OrderSet).at(owner.Customer).at(kSubject5);
    EXPECT_EQ(replaced.keys(), QList<CObjectID>{QStringLiteral("8")});
    // The view by object must hold the same map as the view by set, since questions are answered
    // from either.
    EXPECT_EQ(caches.objectPreOrders.at(kSubject5).at({owner.OrderSet, owner.Customer}), replaced);
}

TEST(SqlPreOrderCaches, RemoveAnObjectsPreOrdersOfTheSetForTheCustomersOnly)
{
    SqlPreOrderCaches caches = LoadedCaches();
    // Customer 4 has a pre-order for the same subject in the same set, and is not among the
    // customers named in the removal.
    caches.EnterPreOrder({kSubject5, QStringLiteral("12"), QStringLiteral("4")}, QStringLiteral("9"), Items("E"),
                         false);

    // The empty customer has nothing in set 12, so the removal must also cope with a customer that
    // has no entry.
    caches.RemovePreOrders(kSubject5, QStringLiteral("12"), {CObjectID(), QStringLiteral("3")});

    EXPECT_EQ(caches.preOrders.at(QStringLiteral("12")).at(QStringLiteral("3")).count(kSubject5), 0);
    EXPECT_EQ(caches.preOrders.at(QStringLiteral("12")).at(QStringLiteral("4")).count(kSubject5), 1);
    ASSERT_EQ(caches.objectPreOrders.at(kSubject5).size(), 1);
    // The second half of the group's key is the customer; the one group left is customer 4's.
    EXPECT_EQ(caches.objectPreOrders.at(kSubject5).begin()->first.second, CObjectID(QStringLiteral("4")));
}

TEST(SqlPreOrderCaches, FindThePreOrdersOwnerInCacheOrder)
{
    SqlPreOrderCaches caches = LoadedCaches();
    // The same id under a later set: the first place in cache order wins.
    caches.preOrders[QStringLiteral("13")][CObjectID()][kFolder5].insert(QStringLiteral("1"), Items("F"));

    const PreOrderOwner owner = caches.FindOwner(QStringLiteral("1"));
    EXPECT_EQ(owner.Object, kSubject5);
    EXPECT_EQ(owner.OrderSet, CObjectID(QStringLiteral("12")));
    EXPECT_EQ(owner.Customer, CObjectID(QStringLiteral("3")));

    // An id found nowhere gives an owner with empty members.
    const PreOrderOwner none = caches.FindOwner(QStringLiteral("99"));
    EXPECT_EQ(none.Object, CObjectRef());
    EXPECT_TRUE(none.OrderSet.isEmpty() && none.Customer.isEmpty());
}

TEST(SqlPreOrderCaches, StaleCachesAreLeftAloneByChanges)
{
    // Freshly made caches are stale. A change entered now would make them look as if they held
    // everything, when they held only that one change.
    SqlPreOrderCaches caches;
    caches.NameOrderSet(QStringLiteral("1"), QStringLiteral("Spring"), false);
    caches.EnterPreOrder({kSubject5, CObjectID(), CObjectID()}, QStringLiteral("7"), Items("C"), false);

    EXPECT_TRUE(caches.orderSets.empty());
    EXPECT_TRUE(caches.preOrders.empty());
    EXPECT_TRUE(caches.objectPreOrders.empty());
}

TEST(SqlPreOrderCaches, ANewSetKeepsTheNameOfAnIdEnteredAlreadyAndARenameReplacesIt)
{
    SqlPreOrderCaches caches;
    // The order sets have a stale flag of their own, so they can count as loaded while the
    // pre-orders do not.
    caches.orderSetsStale = false;
    // True means the set is new. The second call with true finds id 1 taken and leaves "First"
    // standing.
    caches.NameOrderSet(QStringLiteral("1"), QStringLiteral("First"), true);
    caches.NameOrderSet(QStringLiteral("1"), QStringLiteral("Second"), true);
    EXPECT_EQ(caches.orderSets.at(QStringLiteral("1")), QStringLiteral("First"));

    // False means a rename, which overwrites the name already held.
    caches.NameOrderSet(QStringLiteral("1"), QStringLiteral("Renamed"), false);
    EXPECT_EQ(caches.orderSets.at(QStringLiteral("1")), QStringLiteral("Renamed"));

    // Reset drops the names and marks the three caches stale, so the next question has to load
    // again.
    caches.Reset();
    EXPECT_TRUE(caches.orderSets.empty() && caches.orderSetsStale && caches.preOrdersStale
                && caches.objectPreOrdersStale);
}

} // namespace
