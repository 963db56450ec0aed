#pragma once

#include "storage/interfaces.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace storage {
class FileLockBytes;
}

namespace storage::cfb {

// Sector-addressed access to the byte array of a compound file (sector n lies at
// (n + 1) * sector size, after the header, MS-CFB 2.1).
//
// While shadowing is on, writes to sectors inside the committed file go to a scratch file
// instead and reads see them there, until publish copies them over; writes past the
// committed end go straight to the file, which is cut back to that end when the changes are
// dropped. Either way the file's bytes stay as they were until a commit, and appended data,
// most of what a save writes, is written once. The storage layer only writes sectors the
// committed state does not use, so a publish interrupted at any point leaves that state
// whole.
//
// Writes that follow on from one another (many short streams written in a row, or large
// ones) are gathered and sent to the file in calls that end on multiples of 1 MB of the file
// where they can: the page cache holds a file in large pages aligned so, and filling each
// with one call costs the system much less than with two. Bytes held back past the last
// such multiple go out with the next write that follows on, or before any other use of the
// file. A failure of a write is reported by the call that sends it out, at the latest the
// next flush.
//
// Reads from a file that are shorter than a block (64 KB) are served from a few such blocks of
// the file held in memory: the tables, the directory and the mini stream are read a sector or
// a mini sector at a time, and small streams lie many to a block, so that one system call then
// serves many of them. The blocks take every write as it is sent to the file, so they always
// hold what the file holds; the scratch file is read directly.
class SectorFile {
public:
    SectorFile(ILockBytes* base, std::uint32_t sectorSize);
    ~SectorFile();
    SectorFile(const SectorFile&) = delete;
    SectorFile& operator=(const SectorFile&) = delete;

    std::uint32_t sectorSize() const { return sectorSize_; }

    // len bytes at offset into the run of consecutive sectors that starts at first. Bytes
    // past the end of the file read as zeros.
    void read(std::uint32_t first, std::uint64_t offset, void* buffer, std::size_t len);
    void write(std::uint32_t first, std::uint64_t offset, const void* data, std::size_t len);

    // The header is never shadowed: writing it is what makes a new state the committed one.
    std::size_t readHeader(std::byte* buffer, std::size_t len);
    void writeHeader(const std::byte* data, std::size_t len);

    std::uint64_t fileSize();
    void setFileSize(std::uint64_t size);
    void flush();

    // Shadowing starts, or goes on after a commit, at the file's present end.
    void setShadowing(bool on);
    // Copies every shadowed sector for which inUse holds into the file, in runs, and forgets
    // the shadows.
    void publish(const std::function<bool(std::uint32_t)>& inUse);
    // Forgets the shadows and cuts off what was appended since the committed end.
    void discardShadows();

private:
    struct Extent {
        bool shadowed;
        std::uint64_t at;
        std::size_t len;
    };

    std::uint64_t baseOffset(std::uint32_t sector) const
    {
        return (static_cast<std::uint64_t>(sector) + 1) * sectorSize_;
    }
    std::uint32_t slotOf(std::uint32_t sector) const { return sector < slots_.size() ? slots_[sector] : 0; }
    std::uint32_t shadow(std::uint32_t sector, bool keepContent);
    // Writes to the file, gathering a write that follows on from the one before; drain
    // writes out what was gathered, and comes before every other use of the file.
    void writeBase(std::uint64_t at, const std::byte* data, std::size_t len);
    void drain();
    // What was gathered, then len bytes of data, in one write if the file allows.
    void sendGathered(const std::byte* data, std::size_t len);
    // Reads from the file, through the blocks held when the read is short.
    void readBase(std::uint64_t at, std::byte* out, std::size_t len);
    // The held block of that index, read from the file when it is not held.
    const std::byte* block(std::uint64_t index);
    // Bytes sent to the file, copied into the blocks held that they overlap; forgetBlocks
    // drops the blocks a failed write may have left half written, or that reach past a new
    // end.
    void updateBlocks(std::uint64_t at, const std::byte* data, std::size_t len);
    void forgetBlocks(std::uint64_t from, std::uint64_t to);
    void forgetShadows();
    // Splits a span into extents that are contiguous in the file or in the scratch file.
    std::vector<Extent> extents(std::uint32_t first, std::uint64_t offset, std::size_t len) const;

    ILockBytes* base_;
    // base_ when it is a file, which takes two pieces in one call.
    FileLockBytes* file_;
    ILockBytes* scratch_ = nullptr;
    std::uint64_t gatheredAt_ = 0;
    std::vector<std::byte> gathered_;
    std::uint32_t sectorSize_;
    bool shadowing_ = false;
    // The file's size when shadowing started or went on; sectors wholly past it are written
    // in place.
    std::uint64_t committedSize_ = 0;
    // Slot in the scratch file, plus one, of each shadowed sector; 0 for none.
    std::vector<std::uint32_t> slots_;
    std::uint32_t slotCount_ = 0;

    struct HeldBlock {
        // Index of the block in the file, kNoBlock while none is held.
        std::uint64_t index;
        std::vector<std::byte> bytes;
    };
    static constexpr std::uint64_t kNoBlock = ~std::uint64_t{0};
    // A block lives in the slot its index falls on (index modulo the slots): reading a table
    // or a stream walks the file forwards, which a slot per index suits.
    std::vector<HeldBlock> blocks_;
};

} // namespace storage::cfb
