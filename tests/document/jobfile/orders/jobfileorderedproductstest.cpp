// The job file's products of an object's orders: the components of the object's pre-orders,
// and an empty answer when they cannot be had.
#include "orderjobfixture.h"

#include "foundation/errors/myexception.h"

namespace {

// Adds pre-orders to a job and checks that their components are summed per product for one object.
// Sums run across the object's pre-orders whatever their set or customer, and are kept apart by
// component group. A back end that throws while reading pre-orders shows that the queries answer
// with empty maps.
PreOrderItem WithComponents(QList<PreOrderComponent> components)
{
    PreOrderItem item;
    item.Components = std::move(components);
    return item;
}

class JobFileOrderedProducts : public OrderJobFileTest {
protected:
    void SetUp() override
    {
        NewJob();
        AddSubject("S1", "subject-key");
    }

    const CObjectRef subject{CObjectRef::kSubject, CObjectID("S1")};
};

TEST_F(JobFileOrderedProducts, CountTheComponentsOfTheObjectsPreOrdersOfEverySetAndCustomer)
{
    job.AddPreOrder(subject, {WithComponents({{kProductGroup, QStringLiteral("Class%Large"), 2}})}, CObjectID(),
                    CObjectID());
    job.AddPreOrder(subject,
                    {WithComponents({{kProductGroup, QStringLiteral("Class%Large"), 3},
                                     {kProductPortrait, QStringLiteral("T1"), 1}})},
                    CObjectID("C1"), CObjectID("5"));
    // A folder with the subject's id: kind and id together name an object, so "Other" must not
    // appear in the result.
    job.AddPreOrder(CObjectRef(CObjectRef::kFolder, CObjectID("S1")),
                    {WithComponents({{kProductGroup, QStringLiteral("Other"), 7}})}, CObjectID(), CObjectID());

    const OptionCopies options = job.GetOrderedProductOptions(subject, kProductGroup);
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options.begin()->first, QStringLiteral("Class%Large"));
    // 2 copies from the first pre-order and 3 from the second make 5, under the empty version.
    EXPECT_EQ(options.begin()->second, (OrderedVersionCopies{{QString(), 5}}));
    EXPECT_EQ(job.GetOrderedTemplates(subject, kProductPortrait), (TemplateCopies{{QStringLiteral("T1"), 1}}));
}

// A back end whose pre-orders cannot be read.
class UnreadablePreOrders : public OrderJobProbe {
public:
    using OrderJobProbe::OrderJobProbe;
    PreOrderGroupMap GetObjectPreOrders(const CObjectRef&) override
    {
        // Thrown inside the queries under test, which have to catch it themselves; an exception
        // that escaped would fail the test.
        throw CMyException(E_FAIL, "unreadable");
    }
};

TEST_F(JobFileOrderedProducts, AFailureGivesEmptyMaps)
{
    UnreadablePreOrders unreadable(document);
    EXPECT_TRUE(unreadable.GetOrderedTemplates(subject, kProductGroup).empty());
    EXPECT_TRUE(unreadable.GetOrderedProductOptions(subject, kProductGroup).empty());
}

} // namespace
