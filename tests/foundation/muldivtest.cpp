/*
 * Checks MulDiv against a table of products and quotients, including the inputs for which it
 * answers -1.
 */
#include "foundation/graphics/muldiv.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

struct MulDivCase {
    int a, b, c, expected;
};

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTest, RoundsHalfAwayFromZero)
{
    const MulDivCase& c = GetParam();
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

// INT_MAX / 20 * 10 is just under half of INT_MAX and gives 0; one more gives 1. -5 / 2 rounds to
// -3. A zero divisor or a result beyond int gives -1.
INSTANTIATE_TEST_SUITE_P(Cases, MulDivTest,
                         ::testing::Values(MulDivCase{INT_MAX, 10, INT_MAX, 10}, MulDivCase{0, 10, INT_MAX, 0},
                                           MulDivCase{INT_MAX / 20, 10, INT_MAX, 0},
                                           MulDivCase{INT_MAX / 20 + 1, 10, INT_MAX, 1},
                                           MulDivCase{5, 1, 2, 3}, MulDivCase{-5, 1, 2, -3},
                                           MulDivCase{7, 3, 0, -1}, MulDivCase{INT_MAX, INT_MAX, 1, -1}));

} // namespace
