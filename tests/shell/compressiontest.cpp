/*
 * Compresses buffers and restores them, checking that good data survives unchanged and that bad
 * data gives an empty vector. Empty output thus stands both for a failure and for a stream that
 * really holds nothing, so the empty case also checks the compressed bytes. The last test feeds
 * thousands of damaged streams and asks only that the output stays within the limit. Random input
 * uses fixed seeds, so a failing round can be repeated.
 */
#include "shell/compression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Compress(const Bytes& data)
{
    return CompressBytes(data.data(), static_cast<std::uint32_t>(data.size()), -1);
}

Bytes Uncompress(const Bytes& data, std::size_t limit = kUncompressLimit)
{
    return UncompressBytes(data.data(), static_cast<std::uint32_t>(data.size()), limit);
}

Bytes RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    // The standard does not allow a byte type as the distribution's parameter, so it draws ints
    // that are narrowed below.
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes data(size);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(byte(generator));
    return data;
}

struct RoundTripCase {
    std::string name;
    Bytes data;
};

class CompressionRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CompressionRoundTrip, GivesBackTheSameBytes)
{
    const Bytes& data = GetParam().data;
    const Bytes compressed = Compress(data);
    ASSERT_GE(compressed.size(), 2u);
    // An RFC 1950 header: deflate with a 32K window, default level, valid check bits.
    EXPECT_EQ(compressed[0], 0x78);
    EXPECT_EQ(compressed[1], 0x9C);
    EXPECT_EQ(Uncompress(compressed), data);
}

INSTANTIATE_TEST_SUITE_P(
    Buffers, CompressionRoundTrip,
    ::testing::Values(RoundTripCase{"Empty", {}}, RoundTripCase{"OneByte", {0x41}},
                      RoundTripCase{"OneMegabyteOfRandomBytes", RandomBytes(1 << 20, 7)},
                      RoundTripCase{"OneMegabyteOfZeros", Bytes(1 << 20, 0)},
                      RoundTripCase{"ThousandEqualBytes", Bytes(1000, 0x5A)}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(CompressBytes, EmptyInputGivesTheShortEmptyStream)
{
    const Bytes compressed = Compress({});
    EXPECT_EQ(compressed, (Bytes{0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_TRUE(Uncompress(compressed).empty());
}

TEST(UncompressBytes, DataFarBeyondSixteenToOneIsRestored)
{
    const Bytes zeros(1 << 20, 0);
    const Bytes compressed = Compress(zeros);
    // Makes sure the input really tests the case: one megabyte is 1048576 bytes, so the stream has
    // to be shorter than 65536.
    ASSERT_LT(compressed.size() * 16, zeros.size());
    EXPECT_EQ(Uncompress(compressed), zeros);
}

TEST(UncompressBytes, OutputBeyondTheLimitIsAFailure)
{
    const Bytes zeros(1 << 20, 0);
    const Bytes compressed = Compress(zeros);
    // One byte too little fails the whole call instead of returning the part that fits; a limit
    // equal to the size is enough.
    EXPECT_TRUE(Uncompress(compressed, zeros.size() - 1).empty());
    EXPECT_EQ(Uncompress(compressed, zeros.size()), zeros);
}

struct BadInputCase {
    std::string name;
    Bytes data;
};

class UncompressBadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(UncompressBadInput, GivesAnEmptyVector)
{
    EXPECT_TRUE(Uncompress(GetParam().data).empty());
}

Bytes Truncated(Bytes data, std::size_t keep)
{
    data.resize(keep);
    return data;
}

Bytes WithFlippedByte(Bytes data, std::size_t at)
{
    // Inverting all eight bits guarantees that the byte differs. In a header, 0x9C becomes 0x63,
    // and 0x7863 is no longer a multiple of 31 as the zlib check bits require.
    data[at] ^= 0xFF;
    return data;
}

const Bytes kText = Compress(Bytes(5000, 'x'));
// Random bytes hardly compress, so a cut at half the length lands in the data. A zlib stream ends
// in a four-byte checksum, which the cases below remove or damage.
const Bytes kRandom = Compress(RandomBytes(5000, 11));

INSTANTIATE_TEST_SUITE_P(
    Streams, UncompressBadInput,
    ::testing::Values(BadInputCase{"NoBytes", {}}, BadInputCase{"NotAZlibStream", {'h', 'e', 'l', 'l', 'o'}},
                      BadInputCase{"HeaderOnly", Truncated(kRandom, 2)},
                      BadInputCase{"CutInTheMiddle", Truncated(kRandom, kRandom.size() / 2)},
                      BadInputCase{"ChecksumMissing", Truncated(kRandom, kRandom.size() - 4)},
                      BadInputCase{"UniformDataCut", Truncated(kText, kText.size() - 1)},
                      BadInputCase{"ChecksumDamaged", WithFlippedByte(kRandom, kRandom.size() - 1)},
                      BadInputCase{"HeaderDamaged", WithFlippedByte(kRandom, 1)}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return info.param.name; });

// Damaged streams of every kind must come back empty or as some output, never as a crash
// or an output beyond the limit.
TEST(UncompressBytes, SurvivesMutatedAndTruncatedStreams)
{
    // Well above the largest original of 200000 bytes, so an undamaged stream would fit.
    constexpr std::size_t kLimit = 1 << 20;
    const std::vector<Bytes> originals = {Compress(RandomBytes(3000, 3)), Compress(Bytes(200000, 0)),
                                          Compress(Bytes{'a', 'b', 'c'})};
    std::mt19937 generator(20240611);
    for (int round = 0; round < 3000; ++round) {
        // A copy, so damage does not pile up from round to round. With three originals and four
        // kinds of damage, twelve rounds cover each pairing once.
        Bytes data = originals[round % originals.size()];
        std::uniform_int_distribution<std::size_t> position(0, data.size() - 1);
        switch (round % 4) {
        case 0: // flip a few bits
            // One to three flips, at positions that may repeat.
            for (int i = 0; i < 1 + round % 3; ++i)
                data[position(generator)] ^= static_cast<std::uint8_t>(1u << (generator() % 8));
            break;
        case 1: // cut short
            // The new length runs from 0 to one less than the old, so at least one byte is lost.
            data.resize(position(generator));
            break;
        case 2: // overwrite a run with noise
            for (std::size_t i = position(generator), n = 0; i < data.size() && n < 8; ++i, ++n)
                data[i] = static_cast<std::uint8_t>(generator());
            break;
        default: // a zlib header followed by noise
            data = RandomBytes(1 + generator() % 64, static_cast<unsigned>(round));
            // The noise is 1 to 64 bytes long, and a single byte has no room for the header.
            if (data.size() >= 2) {
                data[0] = 0x78;
                data[1] = 0x9C;
            }
            break;
        }
        const Bytes result = Uncompress(data, kLimit);
        ASSERT_LE(result.size(), kLimit) << "round " << round;
    }
}

} // namespace
