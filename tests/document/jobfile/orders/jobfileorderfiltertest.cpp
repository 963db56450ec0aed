// The job file's order list by the orders filter.
#include "orderjobfixture.h"

#include "document/orders/orderfiltercases.h"

#include <string>

namespace {

// Fills a job with six orders and checks, for each shared filter case, which order keys the job
// file lists and in what sequence.
class JobFileOrderFilter : public OrderJobFileTest, public ::testing::WithParamInterface<OrderFilterCase> {
protected:
    void SetUp() override
    {
        NewJob();
        // The orders go in unsorted, so the expected text also pins the list's own order. Only P2
        // belongs to a pre-order set.
        for (const auto& [key, source, set] : {std::tuple{"S4", 4, ""}, {"P2", 0, "5"}, {"S1", 1, ""}, {"P1", 0, ""},
                                              {"S3", 3, ""}, {"S2", 2, ""}}) {
            OrderRecord order = OrderOf(key, source, {});
            order.PreOrderSetID = CObjectID(QString::fromLatin1(set));
            job.m_orders.Add(order);
        }
    }
};

TEST_P(JobFileOrderFilter, ListsTheOrdersThatPassInTheListsOrder)
{
    // The filter has to be in force during the query, hence the named local.
    const ScopedOrdersFilter filter(GetParam().filter, GetParam().orderSet);
    EXPECT_EQ(job.GetFilteredOrderIds().join(u','), QString::fromLatin1(GetParam().jobFile));
}

INSTANTIATE_TEST_SUITE_P(Filters, JobFileOrderFilter, ::testing::ValuesIn(kOrderFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
