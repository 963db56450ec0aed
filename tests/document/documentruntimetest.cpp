/*
 * Checks the random codes and the reading of heights. MakeRandomCode is only tested for length and
 * alphabet, as its result differs each time. MakeRandomCodeFrom gets fixed bytes and a scripted
 * source of random numbers, so its handling of letter runs can be compared exactly, including
 * which draws it asks for and in which order.
 */
#include "document/documentruntime.h"
#include "document/documentruntime_p.h"

#include "document/sql/casename.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <utility>

namespace {

const QString kAlphabet = QStringLiteral("23456789ABCDEFGHJKLMNPQRSTUVWXYZ");

TEST(RandomCode, IsEightCharactersOfTheAlphabet)
{
    for (int i = 0; i < 500; ++i) {
        const QString code = MakeRandomCode();
        ASSERT_EQ(code.size(), 8);
        for (const QChar c : code)
            ASSERT_TRUE(kAlphabet.contains(c)) << code.toStdString();
    }
}

// 16 bytes whose 16-bit characters pick the alphabet entries of the text; the high bits are
// set to show that only the lowest 5 bits count.
std::array<std::uint8_t, 16> BytesFor(const char* text)
{
    std::array<std::uint8_t, 16> bytes{};
    for (int i = 0; i < 8; ++i) {
        // The index is at most 31 and leaves the top three bits free for the 0xE0. A has index 8,
        // so its low byte becomes 0xE8. The text must have eight characters, all from the
        // alphabet.
        bytes[2 * i] = static_cast<std::uint8_t>(0xE0 | kAlphabet.indexOf(QLatin1Char(text[i])));
        bytes[2 * i + 1] = 0xA5;
    }
    return bytes;
}

struct RandomCodeCase {
    const char* name;
    const char* drawn;
    // The answers of the random numbers, each with the n asked for and its one-basedness.
    std::vector<std::pair<std::pair<int, bool>, int>> draws;
    const char* expected;
};

class RandomCodeRuns : public ::testing::TestWithParam<RandomCodeCase> {};

TEST_P(RandomCodeRuns, BreakLetterRunsWithVowels)
{
    std::deque<std::pair<std::pair<int, bool>, int>> draws(GetParam().draws.begin(), GetParam().draws.end());
    const QString code = MakeRandomCodeFrom(BytesFor(GetParam().drawn), [&draws](int n, bool oneBased) {
        EXPECT_FALSE(draws.empty()) << "an unexpected draw";
        // The failed expectation above does not stop the run, and reading the front of an empty
        // queue would be undefined.
        if (draws.empty())
            return 0;
        // Copies the pair, so both values outlive the pop.
        const auto [asked, answer] = draws.front();
        draws.pop_front();
        EXPECT_EQ(asked, std::make_pair(n, oneBased));
        return answer;
    });
    EXPECT_EQ(code, QString::fromLatin1(GetParam().expected));
    EXPECT_TRUE(draws.empty()) << "draws left over";
}

// A run is four letters in a row with a vowel among them. The first draw, 0 to 2, counts back from
// the fourth letter, and the second, 1 to 8, is an index into the alphabet. In ABCD, 0 picks the D
// and 1 gives 3. In BAKE, 2 picks the A and 5 gives 7; then in KERS, 0 picks the S and 8 gives A.
INSTANTIATE_TEST_SUITE_P(
    Codes, RandomCodeRuns,
    ::testing::Values(RandomCodeCase{"DigitsStayAsTheyAre", "23456789", {}, "23456789"},
                      RandomCodeCase{"RunsWithoutVowelsStay", "BCDFGHJK", {}, "BCDFGHJK"},
                      RandomCodeCase{"ThreeLettersAreNoRun", "ABC2ABC2", {}, "ABC2ABC2"},
                      RandomCodeCase{"FourthLetterReplaced", "ABCD2345", {{{3, false}, 0}, {{8, true}, 1}}, "ABC32345"},
                      // "BAKE" loses its "A"; the scan starts again at "K", so "KERS" is a run too.
                      RandomCodeCase{"ScanGoesOnAfterTheReplacedLetter",
                                     "BAKERSXY",
                                     {{{3, false}, 2}, {{8, true}, 5}, {{3, false}, 0}, {{8, true}, 8}},
                                     "B7KERAXY"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeightCase {
    const char* name;
    const char* text;
    std::int32_t centimetres;
};

class HeightText : public ::testing::TestWithParam<HeightCase> {};

TEST_P(HeightText, ReadsAsCentimetres)
{
    EXPECT_EQ(ParseHeight(QString::fromUtf8(GetParam().text)), GetParam().centimetres);
}

// Feet and inches are converted at 2.54 and the fraction is cut off, not rounded: 6' 2 is 74
// inches or 187.96 cm and gives 187. Without a feet mark the leading whole number counts as
// centimetres, so 1.75 gives 1. Text without a number and numbers out of range give 0.
INSTANTIATE_TEST_SUITE_P(Heights, HeightText,
                         ::testing::Values(HeightCase{"FeetAndInches", "5'7\"", 170}, HeightCase{"Dash", "5-7", 170},
                                           HeightCase{"FeetOnly", "5'", 152}, HeightCase{"SpaceBeforeInches", "6' 2", 187},
                                           HeightCase{"Centimetres", "170", 170}, HeightCase{"Decimal", "1.75", 1},
                                           HeightCase{"Empty", "", 0}, HeightCase{"Words", "tall", 0},
                                           HeightCase{"InsideAText", "about 5'10", 177},
                                           HeightCase{"BeyondTheRange", "99999999999'", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
