/*
 * Checks a memory archive in its two states: owning a block that grows by whole granules, or
 * reading an outside buffer that it must leave alone. Reads and writes share one position, so the
 * tests seek between them. Contents looks at the buffer and length directly and leaves that
 * position where it is. Refusals arrive as Archive::Exception, from which FailureOf gets the code
 * to compare, while an unknown seek origin is a std::invalid_argument.
 */
#include "foundation/archive/archivememory.h"

#include "archivebytes.h"
#include "failureof.h"
#include "win/win32error.h"

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>

namespace {

using testbytes::Bytes;
using testbytes::Contents;

struct GrowthCase {
    std::uint32_t written;
    std::uint32_t capacity;
};

// GoogleTest finds this function by its parameter type and uses it to print a case in its
// messages.
void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.written; }

class MemoryGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(MemoryGrowth, AllocatesWholeGranules)
{
    // The granule is 4000 here. Filling it exactly does not grow the block; byte 4001 needs a
    // second granule, so the capacity becomes 8000.
    ArchiveMemory archive(4000);
    const Bytes data(GetParam().written, 0x5A);
    // Writing byte by byte takes the archive through each growth on the way, and the contents
    // check below shows that earlier bytes survive it.
    for (std::uint8_t byte : data)
        archive.Write(&byte, 1);
    EXPECT_EQ(archive.GetCapacity(), GetParam().capacity);
    EXPECT_EQ(archive.GetLength(), GetParam().written);
    EXPECT_EQ(Contents(archive), data);
}

INSTANTIATE_TEST_SUITE_P(Granules, MemoryGrowth,
                         ::testing::Values(GrowthCase{1, 4000}, GrowthCase{4000, 4000}, GrowthCase{4001, 8000},
                                           GrowthCase{12001, 16000}),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param.written); });

TEST(ArchiveMemory, AWriteToAnOutsideBufferIsRefusedAndLeavesItUnchanged)
{
    Bytes buffer{1, 2, 3};
    ArchiveMemory archive(buffer.data(), 3);
    const std::uint8_t byte = 9;

    // At the end a write would need more room than the outside buffer has.
    archive.Seek(0, Archive::End);
    EXPECT_EQ(testfailure::FailureOf<Archive::Exception>([&] { archive.Write(&byte, 1); }), static_cast<HRESULT>(0x8007007A));
    // Within its size, too: the buffer is somebody else's and is only read.
    archive.Seek(0, Archive::Begin);
    EXPECT_EQ(testfailure::FailureOf<Archive::Exception>([&] { archive.Write(&byte, 1); }), static_cast<HRESULT>(0x8007007A));
    EXPECT_EQ(buffer, (Bytes{1, 2, 3}));
    // Writing nothing is no refusal, even on an outside buffer.
    EXPECT_EQ(archive.Write(&byte, 0), 0u);

    // Even shrinking is refused, with a different code from a write, and the length stays 3.
    EXPECT_EQ(testfailure::FailureOf<Archive::Exception>([&] { archive.SetSize(1); }), E_UNEXPECTED);
    EXPECT_EQ(archive.GetLength(), 3u);
}

TEST(ArchiveMemory, ReadingWithoutAnyMemoryFails)
{
    ArchiveMemory archive;
    std::uint8_t byte = 0;
    EXPECT_EQ(testfailure::FailureOf<Archive::Exception>([&] { archive.Read(&byte, 1); }), static_cast<HRESULT>(0x800706F8));
    // Asking for no bytes fails as well: an archive that never had memory differs from an emptied
    // one, which reads 0 bytes.
    EXPECT_EQ(testfailure::FailureOf<Archive::Exception>([&] { archive.Read(&byte, 0); }), static_cast<HRESULT>(0x800706F8));
}

TEST(ArchiveMemory, ReadsWhatIsLeftAndNothingPastTheEnd)
{
    testbytes::Blob archiveBlob({1, 2, 3, 4, 5});
    ArchiveMemory& archive = archiveBlob.archive;
    std::uint8_t out[8] = {};
    EXPECT_EQ(archive.Read(out, 3), 3u);
    // Two of the five bytes are left, so a request for 8 gives 2, and they land at the start of
    // the buffer.
    EXPECT_EQ(archive.Read(out, 8), 2u);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(archive.Read(out, 8), 0u);
    // Seeking past the end is allowed; a read there gives nothing instead of failing.
    archive.Seek(10, Archive::Begin);
    EXPECT_EQ(archive.Read(out, 1), 0u);
}

TEST(ArchiveMemory, SeeksFromEachOriginAndRefusesOthers)
{
    testbytes::Blob archiveBlob({1, 2, 3, 4, 5});
    ArchiveMemory& archive = archiveBlob.archive;
    EXPECT_EQ(archive.Seek(2, Archive::Begin), 2u);
    EXPECT_EQ(archive.Seek(1, Archive::Current), 3u);
    EXPECT_EQ(archive.Seek(-1, Archive::Current), 2u);
    EXPECT_EQ(archive.Seek(-2, Archive::End), 3u);
    // The end is at 5, so 4 beyond it is 9, and the position is not held back to the length.
    EXPECT_EQ(archive.Seek(4, Archive::End), 9u);
    try {
        archive.Seek(0, 3);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Archive Origin");
    }
}

TEST(ArchiveMemory, WritingPastTheEndFillsTheGapWithZeros)
{
    ArchiveMemory archive;
    const std::uint8_t byte = 7;
    archive.Write(&byte, 1);
    // The length is 1 and the position 4, so the next write has to zero bytes 1 to 3.
    archive.Seek(4, Archive::Begin);
    archive.Write(&byte, 1);
    EXPECT_EQ(Contents(archive), (Bytes{7, 0, 0, 0, 7}));
}

TEST(ArchiveMemory, SetSizeKeepsThePositionAndNeverShowsOldBytes)
{
    ArchiveMemory archive;
    const Bytes data{1, 2, 3, 4, 5, 6};
    archive.Write(data.data(), 6);
    EXPECT_EQ(archive.SetSize(2), 2u);
    // The position stays at 6 although only 2 bytes are left.
    EXPECT_EQ(archive.Seek(0, Archive::Current), 6u);
    // Growing again must give zeros where 3 and 4 used to be, even if the block still held them.
    archive.SetSize(4);
    EXPECT_EQ(Contents(archive), (Bytes{1, 2, 0, 0}));
    archive.SetSize(9000);
    EXPECT_EQ(archive.GetCapacity(), 12000u);
}

TEST(ArchiveMemory, TruncateCutsAtThePositionAndClearEmpties)
{
    ArchiveMemory archive;
    const Bytes data{1, 2, 3, 4, 5};
    archive.Write(data.data(), 5);
    archive.Seek(3, Archive::Begin);
    // The position is 3, so bytes 4 and 5 go.
    archive.Truncate();
    EXPECT_EQ(Contents(archive), (Bytes{1, 2, 3}));

    archive.Clear();
    EXPECT_EQ(archive.GetLength(), 0u);
    EXPECT_EQ(archive.Seek(0, Archive::Current), 0u);
    std::uint8_t byte = 0;
    EXPECT_EQ(archive.Read(&byte, 1), 0u); // still usable when empty
    archive.Write(data.data(), 2);
    EXPECT_EQ(Contents(archive), (Bytes{1, 2}));
}

TEST(ArchiveMemory, ACopyDuplicatesAnOwnedBlockAndSharesAnOutsideOne)
{
    ArchiveMemory owned;
    const Bytes data{1, 2, 3};
    owned.Write(data.data(), 3);
    ArchiveMemory copy = owned;
    EXPECT_NE(copy.GetBuffer(), owned.GetBuffer());
    // The copy takes over the position too, which is why it seeks back before writing.
    EXPECT_EQ(copy.Seek(0, Archive::Current), 3u);
    copy.Seek(0, Archive::Begin);
    const std::uint8_t byte = 9;
    // Writing to the copy must not reach the original, as each has its own block.
    copy.Write(&byte, 1);
    EXPECT_EQ(Contents(owned), data);
    EXPECT_EQ(Contents(copy), (Bytes{9, 2, 3}));

    // A copy of an emptied archive still reads nothing rather than fail.
    ArchiveMemory emptied;
    emptied.Write(data.data(), 3);
    emptied.Clear();
    ArchiveMemory emptyCopy(emptied);
    std::uint8_t byte2 = 0;
    EXPECT_EQ(emptyCopy.Read(&byte2, 1), 0u);
    emptyCopy.Write(data.data(), 3);
    EXPECT_EQ(Contents(emptyCopy), data);

    ArchiveMemory outside(data.data(), 3);
    // Assigning drops the copy's own block and points it at the outside buffer, with no bytes
    // copied.
    copy = outside;
    EXPECT_TRUE(copy.IsExternal());
    EXPECT_EQ(copy.GetBuffer(), data.data());
    // Assigning an archive to itself must leave its contents as they were.
    copy = copy;
    EXPECT_EQ(Contents(copy), data);
}

// Replacing holds the bytes in a block of their size, ready to read; the archive stays
// writable, also when it read an outside buffer before, and an emptied one reads nothing.
TEST(ArchiveMemory, ReplaceHoldsExactlyTheBytesAndAMoveTakesThemOver)
{
    const Bytes data{1, 2, 3};
    ArchiveMemory outside(data.data(), 3);
    outside.Seek(2, Archive::Begin);
    // The bytes come from the very buffer the archive was reading, and end up in a block of its
    // own.
    outside.Replace(data.data(), 2);
    EXPECT_FALSE(outside.IsExternal());
    // The block is exactly 2 bytes, not a whole granule; the later write needs 5 bytes and goes
    // back to granules.
    EXPECT_EQ(outside.GetCapacity(), 2u);
    EXPECT_EQ(outside.Seek(0, Archive::Current), 0u);
    EXPECT_EQ(Contents(outside), (Bytes{1, 2}));
    outside.Seek(0, Archive::End);
    outside.Write(data.data(), 3);
    EXPECT_EQ(Contents(outside), (Bytes{1, 2, 1, 2, 3}));
    EXPECT_EQ(outside.GetCapacity(), ArchiveMemory::kGranule);

    ArchiveMemory emptied;
    // A null pointer is accepted with a size of 0 and leaves an archive that reads nothing rather
    // than fails.
    emptied.Replace(nullptr, 0);
    std::uint8_t byte = 0;
    EXPECT_EQ(emptied.Read(&byte, 1), 0u);

    // Remembered before the moves: the same address afterwards shows that the block was handed on,
    // not copied.
    const std::uint8_t* const block = outside.GetBuffer();
    ArchiveMemory taken(std::move(outside));
    EXPECT_EQ(taken.GetBuffer(), block);
    EXPECT_EQ(Contents(taken), (Bytes{1, 2, 1, 2, 3}));
    ArchiveMemory other;
    other = std::move(taken);
    EXPECT_EQ(other.GetBuffer(), block);
}

} // namespace
