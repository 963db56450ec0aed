/*
 * Checks the readers that take the integer at the start of a text and ignore what follows it. Each
 * text goes through the 32-bit, signed 64-bit and unsigned 64-bit readers, with a separate
 * expectation for each, because the same digits may fit one type and exceed another.
 */
#include "foundation/text/leadinginteger.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::uint64_t kUInt64Max = std::numeric_limits<std::uint64_t>::max();

struct LeadingCase {
    const char* name;
    const char* text;
    std::int32_t int32;
    std::int64_t int64;
    std::uint64_t uint64;
};

class LeadingInteger : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingInteger, ReadsAsTheCLibraryDoesAndHoldsAtTheLimits)
{
    const LeadingCase& c = GetParam();
    // The 32-bit reader takes wide and narrow text; both forms must agree on each case.
    EXPECT_EQ(LeadingInt32(QString::fromLatin1(c.text)), c.int32);
    EXPECT_EQ(LeadingInt32(std::string_view(c.text)), c.int32);
    EXPECT_EQ(LeadingInt64(c.text), c.int64);
    EXPECT_EQ(LeadingUInt64(c.text), c.uint64);
}

// Values beyond a type stop at its limit and do not wrap: 99999999999 exceeds 2147483647, so the
// 32-bit result is kInt32Max while both 64-bit results are exact. A negative number read as
// unsigned gives 0. A sign counts only with a digit right behind it, so "- 5" gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingInteger,
    ::testing::Values(LeadingCase{"SpacesAndSign", "  -12abc", -12, -12, 0},
                      LeadingCase{"ControlBlanks", "\t\n\v\f\r 5", 5, 5, 5},
                      LeadingCase{"PlusSign", "+7)", 7, 7, 7}, LeadingCase{"NoNumber", "x5", 0, 0, 0},
                      LeadingCase{"Empty", "", 0, 0, 0}, LeadingCase{"LoneSign", "-", 0, 0, 0},
                      LeadingCase{"SignAfterBlankOnly", "- 5", 0, 0, 0},
                      LeadingCase{"Int32Limits", "-2147483648", kInt32Min, -2147483648LL, 0},
                      LeadingCase{"Large", "99999999999", kInt32Max, 99999999999LL, 99999999999ULL},
                      LeadingCase{"LargeNegative", "-99999999999", kInt32Min, -99999999999LL, 0},
                      LeadingCase{"Int64Minimum", "-9223372036854775808", kInt32Min, kInt64Min, 0},
                      LeadingCase{"BeyondEveryRange", "123456789012345678901234", kInt32Max, kInt64Max, kUInt64Max}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeadingInteger, WideTextSkipsEveryKindOfWhiteSpace)
{
    // The ideographic space and the no-break space lie outside ASCII, yet both are skipped in wide
    // text; reading then ends at the "p".
    EXPECT_EQ(LeadingInt32(QStringLiteral("\u3000\u00A042px")), 42);
}

} // namespace
