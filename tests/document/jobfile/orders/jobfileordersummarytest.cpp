// The document's summary of an object's pre-orders in a job file, by order set.
#include "document/jobfile/jobfiletest.h"

#include "document/orders/ordertestdata.h"

#include "document/backendkinds.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/newjobparameters.h"
#include "document/thedocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using ordertest::PackageItem;

const CObjectRef kSubject(CObjectRef::kSubject, CObjectID(QStringLiteral("S1")));
const CObjectID kCustomer(QStringLiteral("C1"));
// Each item is its package in brackets, with ".n" only for more than one copy: "[A1].2" but plain
// "[B]". Products follow, with options or size in parentheses and their own ".n", as in "pp().2".
// " / " joins the items of one pre-order and " | " its neighbours. toStdString yields UTF-8, so
// the bullets match only if this literal is compiled to UTF-8 as well.
const char kTwoPreOrders[] = "[A1].2 pp(\u2022K12\u20222\u2022front) grp(8x10) / [B] pp().2 | [C].3 ";

// A document of its own on a new job file.
class JobFileOrderSummary : public JobFileTest {
protected:
    void SetUp() override
    {
        RegisterJobFileBackEnd();
        summarised = std::make_unique<CTheDocument>(kJobFileBackEnd);
        // A failed assertion in SetUp makes gtest skip the test body, so no test goes on without
        // an open job.
        ASSERT_TRUE(summarised->NewJob(PathOf(QStringLiteral("summary.qzh")), 0,
                                       NewJobParameters{{QStringLiteral("Empty"), oleauto::Variant(true)}}, true));
    }

    // Two pre-orders of one customer: A1 twice with portrait options and a group product, B
    // with a portrait product twice; then C three times.
    void AddTwoPreOrders(const CObjectID& orderSet)
    {
        summarised->AddPreOrder(kSubject,
                             {PackageItem("A1", 2, "<portrait>item-key=K12,pose=2,view=front</portrait>",
                                   {PreOrderComponent{kProductGroup, QStringLiteral("8x10"), 1}}),
                              PackageItem("B", 1, "", {PreOrderComponent{kProductPortrait, QString(), 2}})},
                             kCustomer, orderSet);
        summarised->AddPreOrder(kSubject, {PackageItem("C", 3)}, kCustomer, orderSet);
    }

    std::unique_ptr<CTheDocument> summarised;
};

TEST_F(JobFileOrderSummary, OneSetsPreOrdersAreWrittenItemByItem)
{
    const CObjectID spring = summarised->AddOrderSet(QStringLiteral("Spring"));
    AddTwoPreOrders(spring);
    // An empty pre-order of the set adds nothing.
    summarised->AddPreOrder(kSubject, {}, kCustomer, spring);

    EXPECT_EQ(summarised->GetOrderSummary(kSubject, spring).toStdString(), kTwoPreOrders);
    // An empty filter asks for the pre-orders of no set, not for all of them; here all belong to
    // Spring, so nothing is left.
    EXPECT_EQ(summarised->GetOrderSummary(kSubject, QString()), QString());
    EXPECT_EQ(summarised->GetOrderSummary(kSubject, QStringLiteral("*")).toStdString(),
              std::string("Spring: ") + kTwoPreOrders);
}

TEST_F(JobFileOrderSummary, EverySetPutsThoseOfNoSetFirstThenEachSetWithPreOrdersByName)
{
    const CObjectID spring = summarised->AddOrderSet(QStringLiteral("Spring"));
    const CObjectID empty = summarised->AddOrderSet(QStringLiteral("Empty"));
    const CObjectID autumn = summarised->AddOrderSet(QStringLiteral("Autumn"));
    // The ids rise in the order of creation, while the names would sort Autumn, Empty, Spring. The
    // expected text below therefore shows that sets come by id and not alphabetically.
    ASSERT_LT(spring, empty);
    ASSERT_LT(empty, autumn);
    summarised->AddPreOrder(kSubject, {PackageItem("N", 1)}, kCustomer, CObjectID());
    summarised->AddPreOrder(kSubject, {PackageItem("A", 2)}, kCustomer, autumn);
    summarised->AddPreOrder(kSubject, {PackageItem("S", 1)}, CObjectID(QStringLiteral("C2")), spring);
    // Another object's pre-orders are not the subject's.
    summarised->AddPreOrder(CObjectRef(CObjectRef::kSubject, CObjectID(QStringLiteral("S2"))), {PackageItem("X", 1)}, kCustomer,
                         empty);

    // A section ends with a space and the next begins with one, hence the double spaces. The set
    // Empty holds only the pre-order of S2, so its name does not appear, and the pre-order of
    // customer C2 is listed like those of C1.
    EXPECT_EQ(summarised->GetOrderSummary(kSubject, QStringLiteral("*")), QStringLiteral("[N]  Spring: [S]  Autumn: [A].2 "));
    EXPECT_EQ(summarised->GetOrderSummary(kSubject, QString()), QStringLiteral("[N] "));
}

TEST_F(JobFileOrderSummary, AnObjectWithoutPreOrdersHasNoSummary)
{
    const CObjectID spring = summarised->AddOrderSet(QStringLiteral("Spring"));
    // The subject's pre-orders are there so that an empty answer for the family cannot come from
    // an empty job.
    AddTwoPreOrders(spring);
    const CObjectRef family(CObjectRef::kFamily, CObjectID(QStringLiteral("M1")));

    // All three filters must be QString for the list's type to be deduced, which is why the id is
    // converted.
    for (const QString& filter : {QStringLiteral("*"), QString(), QString(spring)})
        EXPECT_EQ(summarised->GetOrderSummary(family, filter), QString()) << filter.toStdString();
}

} // namespace
