// The job-file back end's orders: what a close or a failed open leaves of them, and the
// identify iterator.
#include "document/jobfile/jobfiletest.h"

#include "document/jobfile/orders/jobfileidentifyiterator.h"
#include "foundation/errors/myexception.h"
#include "document/orders/preordercounters.h"

#include <functional>
#include <memory>
#include <string>

namespace {

// Reaches the back end's order side, which only the order operations fill.
class OrderSideProbe : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;

    void FillOrderSide()
    {
        m_orders.Add(OrderRecord(0, QDateTime(), QDate(), QStringLiteral("A"), QString(), CObjectRef()));
        m_orders.Add(OrderRecord(1, QDateTime(), QDate(), QStringLiteral("B"), QString(), CObjectRef()));
        m_orderItemIndex[{CObjectRef::kSubject, QStringLiteral("3")}].insert({QStringLiteral("A"), 0});
        m_orderItemIndexStale = false;
        m_identifiedLookups[QStringLiteral("k1")] = CObjectRef(CObjectRef::kSubject, QStringLiteral("3"));
        m_ordersChanged = true;
        m_preOrdersChanged = true;
        m_preOrderIndex[QStringLiteral("3")].insert({QStringLiteral("1"), QString()});
        m_preOrderIndexStale = false;
        m_preOrders[QStringLiteral("1")][QString()][{CObjectRef::kSubject, QStringLiteral("3")}]
            .insert(QStringLiteral("12"), PreOrderItemList{PreOrderItem()});
        m_preOrderSets[QStringLiteral("1")] = QStringLiteral("Spring");
        m_packageIndex[QStringLiteral("P1")] = PackageTexts{QStringLiteral("A"), QStringLiteral("Basic"),
                                                            QStringLiteral("A: Basic"), 0};
        m_packageIndexStale = false;
    }

    void ExpectOrderSideReset()
    {
        EXPECT_EQ(m_orders.Count(), 0);
        EXPECT_TRUE(m_orderItemIndex.empty());
        EXPECT_TRUE(m_orderItemIndexStale);
        EXPECT_TRUE(m_identifiedLookups.empty());
        EXPECT_FALSE(m_ordersChanged);
        EXPECT_FALSE(m_preOrdersChanged);
        EXPECT_TRUE(m_preOrderIndex.empty());
        EXPECT_TRUE(m_preOrderIndexStale);
        EXPECT_TRUE(m_preOrders.empty());
        EXPECT_TRUE(m_preOrderSets.empty());
        EXPECT_TRUE(m_packageIndex.empty());
        EXPECT_TRUE(m_packageIndexStale);
        // Both counters are back at 0: the next ids are the first ones.
        EXPECT_EQ(NewPreOrderId(), QStringLiteral("1"));
        EXPECT_EQ(NewOrderSetId(), QStringLiteral("1"));
    }
};

class JobFileOrders : public JobFileTest {
protected:
    OrderSideProbe probe{document};
};

struct ResetCase {
    const char* name;
    bool withOrders;
    // Ends the job the probe holds; a path where another file may go.
    std::function<void(OrderSideProbe&, const QString&)> end;
};

class JobFileOrderReset : public JobFileOrders, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(JobFileOrderReset, LeavesEveryOrderSideMemberEmptyAndStale)
{
    SetPreOrderCounters(12, 3); // the counters outlive jobs: numbers an earlier job left
    ASSERT_TRUE(probe.NewJob(PathOf(QStringLiteral("job.qzh")), 0, {}, false));
    if (GetParam().withOrders)
        probe.FillOrderSide();
    GetParam().end(probe, PathOf(QStringLiteral("other.qzh")));
    EXPECT_FALSE(probe.IsOpen());
    probe.ExpectOrderSideReset();
}

void Close(OrderSideProbe& probe, const QString&)
{
    ASSERT_TRUE(probe.CloseJob());
}

// Closing the job is the first step of opening another; here the filling comes after that
// close, so that only the failed read can empty it.
void FailOpen(OrderSideProbe& probe, const QString& path)
{
    WriteFileStreams(path, {{QStringLiteral("@Other"), QByteArray("x")}});
    ASSERT_TRUE(probe.CloseJob());
    probe.FillOrderSide();
    SetPreOrderCounters(12, 3);
    EXPECT_THROW(probe.OpenJob(path, 0), CMyException);
}

INSTANTIATE_TEST_SUITE_P(, JobFileOrderReset,
                         ::testing::Values(ResetCase{"CloseWithOrders", true, Close},
                                           ResetCase{"CloseWithoutOrders", false, Close},
                                           ResetCase{"FailedOpen", false, FailOpen}),
                         [](const auto& info) { return std::string(info.param.name); });

using Iterator = CTheDocumentQZH::CMyOrderItemIdentifyIterator;

TEST(JobFileIdentifyIterator, OverNoPairsAnswersFalseAtOnce)
{
    Iterator iterator(CObjectRef::kSubject, {});
    EXPECT_FALSE(iterator.Next());
    EXPECT_FALSE(iterator.Next());
}

TEST(JobFileIdentifyIterator, GivesEachPairInTurnThenStaysAtItsEnd)
{
    const Iterator::LabelledIds pairs = {{QStringLiteral("Adams, Ann (1) [5A]"), QStringLiteral("9")},
                                         {QStringLiteral("Baker, Bo () []"), QStringLiteral("10")},
                                         {QStringLiteral("Cole, Cy (3) [5B]"), QStringLiteral("A1")}};
    Iterator iterator(CObjectRef::kSubject, pairs);
    for (const auto& [label, id] : pairs) {
        ASSERT_TRUE(iterator.Next());
        EXPECT_EQ(iterator.GetLabel(), label);
        EXPECT_EQ(iterator.GetObject(), CObjectRef(CObjectRef::kSubject, id));
    }
    EXPECT_FALSE(iterator.Next());
    EXPECT_FALSE(iterator.Next());
}

TEST(JobFileIdentifyIterator, ReadingWhereNoPairIsRaisesAnInvalidHandle)
{
    Iterator iterator(CObjectRef::kSubject, {{QStringLiteral("Adams, Ann"), QStringLiteral("9")}});
    const auto expectInvalidHandle = [&] {
        try {
            (void)iterator.GetLabel();
            ADD_FAILURE() << "no exception";
        } catch (const CMyException& error) {
            EXPECT_EQ(error.GetHResult(), E_HANDLE);
        }
        EXPECT_THROW((void)iterator.GetObject(), CMyException);
    };
    expectInvalidHandle(); // before the first Next
    ASSERT_TRUE(iterator.Next());
    ASSERT_FALSE(iterator.Next());
    expectInvalidHandle(); // past the last pair
}

struct KindCase {
    const char* name;
    std::function<std::unique_ptr<COrderItemIdentifiyObject>()> identification;
    bool iterator; // false: the back end gives none
};

class JobFileIdentifyCandidatesOfKind : public JobFileOrders, public ::testing::WithParamInterface<KindCase> {};

TEST_P(JobFileIdentifyCandidatesOfKind, AreGivenByTheIdentificationsKind)
{
    ASSERT_TRUE(probe.NewJob(PathOf(QStringLiteral("job.qzh")), 0, {}, false));
    const auto iterator = probe.GetIdentifyCandidates(*GetParam().identification());
    ASSERT_EQ(iterator != nullptr, GetParam().iterator);
    if (iterator) {
        EXPECT_FALSE(iterator->Next()); // a new job has no subjects to offer
    }
    ASSERT_TRUE(probe.CloseJob());
}

const QString kSome = QStringLiteral("Smith");

INSTANTIATE_TEST_SUITE_P(
    , JobFileIdentifyCandidatesOfKind,
    ::testing::Values(
        KindCase{"Subject",
                 [] { return std::make_unique<COrderItemIdentifiySubject>(kSome, QString(), QString(), QString(), QString()); },
                 true},
        KindCase{"InvalidSubject",
                 [] {
                     return std::make_unique<COrderItemIdentifiySubject>(QString(), QString(), QString(), QString(),
                                                                         QString());
                 },
                 false},
        KindCase{"Folder",
                 [] { return std::make_unique<COrderItemIdentifiyFolder>(kSome, QString(), QString(), QString()); },
                 false},
        KindCase{"Family",
                 [] {
                     return std::make_unique<COrderItemIdentifiyFamily>(kSome, QString(), QString(), QString(), QString());
                 },
                 false},
        KindCase{"None", [] { return COrderItemIdentifiyNone::Instance().Clone(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
