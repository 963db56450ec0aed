/*
 * Checks the bounds of RandomNumber and the fixed bits and distinctness of random GUIDs.
 */
#include "foundation/files/randomnumbers.h"

#include <set>

#include <gtest/gtest.h>

namespace {

TEST(RandomNumber, StaysWithinItsRange)
{
    ASSERT_TRUE(InitRandom());
    // Initialising again must succeed too.
    EXPECT_TRUE(InitRandom());
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RandomNumber(1, true), 1);
        // The upper bound itself is allowed: 0 to 10 here, 1 to 9999 below.
        const int zeroBased = RandomNumber(10);
        EXPECT_GE(zeroBased, 0);
        EXPECT_LE(zeroBased, 10);
        const int oneBased = RandomNumber(9999, true);
        EXPECT_GE(oneBased, 1);
        EXPECT_LE(oneBased, 9999);
    }
}

TEST(NewRandomGuid, CarriesTheVersionAndVariantOfARandomGuid)
{
    std::set<std::array<std::uint8_t, 16>> seen;
    for (int i = 0; i < 50; ++i) {
        const std::array<std::uint8_t, 16> guid = NewRandomGuid();
        // Data3 lies low byte first, so the version digit 4 is in byte 7, not byte 6.
        EXPECT_EQ(guid[7] & 0xF0, 0x40);
        EXPECT_EQ(guid[8] & 0xC0, 0x80);
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 50u);
}

} // namespace
