// The SQL job's order list by the orders filter.
#include "sqlorderprobe.h"

#include "document/orders/orderfiltercases.h"

#include <string>

namespace {

// Each case gets its own set of orders, which differ in the pre-orders of their items and in their
// source, so that one filter value picks out a known group of keys.
class SqlOrderFilter : public SqlOrderTest, public ::testing::WithParamInterface<OrderFilterCase> {
protected:
    void SetUp() override
    {
        SqlOrderTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::string subject = std::to_string(AddSubject("SUBJ1"));
        // The set is pasted in as SQL text, so "NULL" stores no set and "5" stores the number.
        const auto preOrder = [&](const char* set) {
            return std::to_string(Insert("INSERT INTO PreOrders (SubjectID,PreOrderSetID) VALUES (" + subject + ","
                                         + set + ")"));
        };
        const std::int32_t p1 = AddOrder("P1", 0);
        AddItem(p1, "P1a", ",PreOrderID", "," + preOrder("NULL"));
        AddItem(p1, "P1b", ",PreOrderID", "," + preOrder("NULL"));
        AddItem(AddOrder("P2", 0), "P2a", ",PreOrderID", "," + preOrder("5"));
        AddItem(AddOrder("N", 0), "Na");
        // S1 to S4 have no items, so only their source can let them pass.
        for (int source = 1; source <= 4; ++source)
            AddOrder("S" + std::to_string(source), source);
    }
};

TEST_P(SqlOrderFilter, ListsTheOrdersThatPass)
{
    const ScopedOrdersFilter filter(GetParam().filter, GetParam().orderSet);
    QStringList keys = backEnd->GetFilteredOrderIds();
    // The keys are sorted because the expected text is compared as one joined string, whatever
    // order the list comes in.
    keys.sort();
    EXPECT_EQ(keys.join(u','), QString::fromLatin1(GetParam().sql));
}

INSTANTIATE_TEST_SUITE_P(Filters, SqlOrderFilter, ::testing::ValuesIn(kOrderFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
