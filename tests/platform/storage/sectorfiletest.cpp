/*
 * Sends series of writes through a SectorFile, over a real file or a memory block, and compares
 * the result with a plain array to which the same writes were applied in order. The tests count
 * offsets from the start of the file, while the calls to read and write count from sector 0, which
 * follows the 512-byte header; hence the many subtractions of kSectorSize. Content is checked
 * through the SectorFile before the flush and in the bytes underneath after it. A separate test
 * shrinks and regrows the file.
 */
#include "storagetestsupport.h"

#include "storage/comptr.h"
#include "storage/filelockbytes.h"
#include "storage/hglobal.h"
#include "storage/sectorfile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <vector>

namespace storagetest {
namespace {

constexpr std::uint32_t kSectorSize = 512;
constexpr std::uint64_t kMB = std::uint64_t{1} << 20;

// Bytes at an offset of the file (past the header).
struct Span {
    // Must be at least kSectorSize: the test subtracts the header from it, and a smaller unsigned
    // value would wrap.
    std::uint64_t at;
    std::size_t len;
};

struct WritePattern {
    const char* name;
    std::vector<Span> writes;
};

// gtest finds this by the type of its argument, so it has to stay in the namespace of
// WritePattern.
void PrintTo(const WritePattern& pattern, std::ostream* out)
{
    *out << pattern.name;
}

// Each write starts where the one before ended: from 512 with length 700 they start at 512, 1212,
// 1912 and so on.
std::vector<Span> InARow(std::uint64_t from, std::size_t len, int count)
{
    std::vector<Span> spans;
    for (int i = 0; i < count; ++i)
        spans.push_back({from + std::uint64_t{len} * static_cast<std::uint64_t>(i), len});
    return spans;
}

// Order matters where writes overlap. In GapsBetweenWrites the third write covers the start of the
// second, while bytes 3512 to 5511 are never written and must read as zeros. In
// OverwritesOfHeldBackBytes the second write lies inside the first, and the third replaces its
// last 50 bytes and runs on past the first.
const WritePattern kPatterns[] = {
    {"SmallWritesAcrossMultiples", InARow(kSectorSize, 700, 4000)},
    {"LargeWritesFromAnOddOffset", InARow(3 * kSectorSize, kMB, 5)},
    {"OneWriteOverManyMultiples", {{100 + kSectorSize, 3 * kMB + kMB / 2}}},
    {"WritesEndingOnAMultiple", {{kMB - kSectorSize, kSectorSize}, {kMB, kMB}, {2 * kMB, 10}}},
    {"GapsBetweenWrites", {{kSectorSize, 3000}, {kMB + 7, 2 * kMB}, {kSectorSize + 5000, kMB}}},
    {"OverwritesOfHeldBackBytes", {{kSectorSize, kMB + 300}, {kMB + 100, 150}, {kMB + 200, kMB}}},
    {"BackwardsInLargePieces", {{2 * kMB + kSectorSize, kMB}, {kMB + kSectorSize, kMB}, {kSectorSize, kMB}}},
};

// What the file holds after the writes: every byte's last write, zeros elsewhere.
std::vector<std::byte> Expected(const std::vector<Span>& writes, const std::vector<std::vector<std::byte>>& data)
{
    std::vector<std::byte> bytes;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const Span& w = writes[i];
        // Grows only, so a later write at a lower offset cuts nothing off. The added bytes are
        // zero, which fills the gaps and the header.
        if (bytes.size() < w.at + w.len)
            bytes.resize(w.at + w.len);
        std::copy(data[i].begin(), data[i].end(), bytes.begin() + static_cast<std::ptrdiff_t>(w.at));
    }
    return bytes;
}

ComPtr<ILockBytes> OpenBytes(bool inFile, const TempFolder& temp)
{
    ComPtr<ILockBytes> bytes;
    if (inFile) {
        const int fd = ::open(QFile::encodeName(FromU16(temp.path("sectors.bin"))).constData(),
                              O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // ASSERT macros return without a value and cannot be used in a function with a result, so
        // the caller asserts on the pointer.
        EXPECT_GE(fd, 0);
        bytes.Attach(new storage::FileLockBytes(fd));
    } else {
        EXPECT_EQ(CreateILockBytesOnHGlobal(nullptr, true, bytes.ReleaseAndGetAddressOf()), S_OK);
    }
    return bytes;
}

class SectorFileWrites : public ::testing::TestWithParam<std::tuple<WritePattern, bool>> {};

// Reads a sector at a time, as the tables and small streams are read.
std::vector<std::byte> ReadBySectors(storage::cfb::SectorFile& sectors, std::size_t len)
{
    // The header's bytes are not read and stay zero here, so comparisons start at kSectorSize. The
    // last read is cut to what is left: for a length of 2800512 it takes 384 bytes.
    std::vector<std::byte> seen(len);
    for (std::size_t at = kSectorSize; at < len; at += kSectorSize)
        sectors.read(0, at - kSectorSize, seen.data() + at, std::min<std::size_t>(kSectorSize, len - at));
    return seen;
}

// However writes are gathered and cut into calls, each byte ends up as last written, both
// read back through the sectors before they reach the file and in the file afterwards. Short
// reads before the writes and between them must not keep what was there before.
TEST_P(SectorFileWrites, LeaveTheBytesAsWritten)
{
    const auto& [pattern, inFile] = GetParam();
    TempFolder temp;
    ComPtr<ILockBytes> bytes = OpenBytes(inFile, temp);
    ASSERT_TRUE(bytes);
    std::vector<std::vector<std::byte>> data;
    for (std::size_t i = 0; i < pattern.writes.size(); ++i)
        data.push_back(Pattern(pattern.writes[i].len, static_cast<std::uint32_t>(i + 1)));
    const std::vector<std::byte> expected = Expected(pattern.writes, data);

    std::vector<std::byte> seen(expected.size());
    {
        storage::cfb::SectorFile sectors(bytes.Get(), kSectorSize);
        // The result is dropped; the point is to have every sector read while the file is still
        // empty, so that anything kept from these reads would show up later as stale bytes.
        ReadBySectors(sectors, expected.size());
        for (std::size_t i = 0; i < pattern.writes.size(); ++i) {
            sectors.write(0, pattern.writes[i].at - kSectorSize, data[i].data(), data[i].size());
            std::byte first{};
            sectors.read(0, pattern.writes[i].at - kSectorSize, &first, 1);
            EXPECT_EQ(first, data[i].front()) << "write " << i;
        }
        // The same range is read in one call and then by sectors, both before the flush, so bytes
        // not yet passed on must be found either way.
        sectors.read(0, 0, seen.data() + kSectorSize, seen.size() - kSectorSize);
        const std::vector<std::byte> bySectors = ReadBySectors(sectors, expected.size());
        EXPECT_TRUE(std::equal(bySectors.begin() + kSectorSize, bySectors.end(), expected.begin() + kSectorSize));
        sectors.flush();
    }
    EXPECT_TRUE(std::equal(seen.begin() + kSectorSize, seen.end(), expected.begin() + kSectorSize));

    std::vector<std::byte> stored(expected.size());
    ULONG got = 0;
    // Reads past the SectorFile, so it depends on the flush. The header is compared as well: no
    // write may have touched it.
    ASSERT_EQ(bytes->ReadAt(ULARGE_INTEGER{0}, stored.data(), static_cast<ULONG>(stored.size()), &got), S_OK);
    EXPECT_EQ(got, stored.size());
    EXPECT_TRUE(stored == expected);
}

// Bytes read before the file is cut read as zeros once it is cut and grown again, as a
// dropped transaction leaves them.
TEST(SectorFileCut, DropsWhatLayPastTheCut)
{
    TempFolder temp;
    ComPtr<ILockBytes> bytes = OpenBytes(true, temp);
    ASSERT_TRUE(bytes);
    storage::cfb::SectorFile sectors(bytes.Get(), kSectorSize);
    const std::vector<std::byte> data = Pattern(8 * kSectorSize, 7);
    sectors.write(0, 0, data.data(), data.size());
    // Besides checking the last byte, this reads every sector about to be cut, so old content
    // could be held in memory.
    EXPECT_EQ(ReadBySectors(sectors, 9 * kSectorSize).back(), data.back());
    // The size includes the header: five sectors keep the header and the first four of the eight
    // written, so after regrowing, bytes 2560 to 4607 must be zero.
    sectors.setFileSize(5 * kSectorSize);
    sectors.setFileSize(9 * kSectorSize);
    const std::vector<std::byte> seen = ReadBySectors(sectors, 9 * kSectorSize);
    EXPECT_TRUE(std::equal(seen.begin() + kSectorSize, seen.begin() + 5 * kSectorSize, data.begin()));
    EXPECT_TRUE(std::all_of(seen.begin() + 5 * kSectorSize, seen.end(), [](std::byte b) { return b == std::byte{0}; }));
}

INSTANTIATE_TEST_SUITE_P(Patterns, SectorFileWrites, ::testing::Combine(::testing::ValuesIn(kPatterns), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<WritePattern, bool>>& info) {
                             // gtest allows only letters, digits and underscores in these names
                             // and wants each to be unique, so the backing is added to the
                             // pattern's name.
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) ? "InAFile" : "InMemory");
                         });

} // namespace
} // namespace storagetest
