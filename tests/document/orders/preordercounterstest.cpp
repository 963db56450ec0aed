/*
 * Checks that the numbers given to SetPreOrderCounters decide the ids that follow, each being the
 * next number in decimal. The counters belong to no object and keep their values between tests.
 * Each test therefore sets both first and does not depend on the order of tests.
 */
#include "document/orders/preordercounters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct CounterCase {
    const char* name;
    std::int32_t preOrderNumber;
    std::int32_t orderSetNumber;
    const char* nextPreOrderId;
    const char* nextOrderSetId;
};

class PreOrderCounters : public ::testing::TestWithParam<CounterCase> {};

TEST_P(PreOrderCounters, NewIdsGoOnFromTheNumbersSet)
{
    const auto& param = GetParam();
    SetPreOrderCounters(param.preOrderNumber, param.orderSetNumber);
    EXPECT_EQ(NewPreOrderId(), QString::fromLatin1(param.nextPreOrderId));
    EXPECT_EQ(NewOrderSetId(), QString::fromLatin1(param.nextOrderSetId));
}

// The last case starts at 2147483647; one more wraps to -2147483648, where plain signed addition
// would be undefined behaviour.
INSTANTIATE_TEST_SUITE_P(
    , PreOrderCounters,
    ::testing::Values(CounterCase{"FromZero", 0, 0, "1", "1"}, CounterCase{"FromStoredNumbers", 41, 7, "42", "8"},
                      CounterCase{"AtTheEndOfTheRangeWrapsRatherThanOverflows",
                                  std::numeric_limits<std::int32_t>::max(), 0, "-2147483648", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreOrderCounter, EachNewIdIsOneMore)
{
    SetPreOrderCounters(5, 0);
    EXPECT_EQ(NewPreOrderId(), QStringLiteral("6"));
    EXPECT_EQ(NewPreOrderId(), QStringLiteral("7"));
    EXPECT_EQ(NewOrderSetId(), QStringLiteral("1"));
}

} // namespace
