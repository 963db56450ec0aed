/*
 * Fills two 64-byte buffers and expects them to differ from each other and from all zeros;
 * Initialise comes first and must also succeed when repeated.
 */
#include "random/securerandom.h"

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

namespace {

TEST(SecureRandom, FillsEveryByteFreshEachTime)
{
    ASSERT_TRUE(securerandom::Initialise());
    EXPECT_TRUE(securerandom::Initialise());
    std::array<std::uint8_t, 64> first{};
    std::array<std::uint8_t, 64> second{};
    securerandom::Fill(first.data(), first.size());
    securerandom::Fill(second.data(), second.size());
    EXPECT_NE(first, second);
    EXPECT_NE(first, (std::array<std::uint8_t, 64>{}));
}

} // namespace
