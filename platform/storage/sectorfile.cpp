/*
 * Reads and writes runs of sectors over a byte store, with a scratch store for changes to
 * committed sectors and buffers that reduce the number of calls. A write goes either through
 * shadow and extents to the scratch store, or through writeBase into the gathered bytes and on to
 * the file; read picks the place for each sector by its slot. Gathered bytes are in neither the
 * file nor the held blocks, so calls that read, resize or flush the file drain them first. publish
 * may leave its last bytes gathered, to go out with the next such call.
 */
#include "storage/sectorfile.h"

#include "storage/errors.h"
#include "storage/filelockbytes.h"
#include "storage/storagelog.h"

#include <algorithm>
#include <cstring>

namespace storage::cfb {
namespace {

// Keeps the length of one call within a ULONG, whatever the size_t length asked for.
constexpr std::size_t kMaxCall = std::size_t{1} << 30;
// Bounds the buffer publish copies through.
constexpr std::size_t kCopyChunk = std::size_t{1} << 20;
// Calls to the file end on multiples of this in the file where they can (see SectorFile).
constexpr std::uint64_t kWriteAlignment = std::uint64_t{1} << 20;
// The blocks of the file held for short reads (see SectorFile): 64 of 64 KB.
constexpr std::size_t kBlockSize = std::size_t{1} << 16;
constexpr std::size_t kHeldBlocks = 64;

void ReadFully(ILockBytes* bytes, std::uint64_t at, void* buffer, std::size_t len)
{
    auto* out = static_cast<std::byte*>(buffer);
    while (len > 0) {
        const ULONG want = static_cast<ULONG>(std::min(len, kMaxCall));
        ULONG got = 0;
        Check(bytes->ReadAt(ULARGE_INTEGER{at}, out, want, &got));
        // No bytes without an error counts as the end of the data, and the rest becomes zeros. A
        // read that is merely short goes round the loop again.
        if (got == 0) {
            std::memset(out, 0, len);
            return;
        }
        out += got;
        at += got;
        len -= got;
    }
}

void WriteFully(ILockBytes* bytes, std::uint64_t at, const void* data, std::size_t len)
{
    const auto* in = static_cast<const std::byte*>(data);
    while (len > 0) {
        const ULONG want = static_cast<ULONG>(std::min(len, kMaxCall));
        ULONG put = 0;
        Check(bytes->WriteAt(ULARGE_INTEGER{at}, in, want, &put));
        // A short write is not retried, unlike a short read: it fails the whole call.
        if (put != want)
            Fail(STG_E_WRITEFAULT);
        in += put;
        at += put;
        len -= put;
    }
}

} // namespace

// For a base that is no FileLockBytes the cast gives null, which turns off both the paired write
// in sendGathered and the held blocks in readBase.
SectorFile::SectorFile(ILockBytes* base, std::uint32_t sectorSize)
    : base_(base), file_(dynamic_cast<FileLockBytes*>(base)), sectorSize_(sectorSize)
{
    base_->AddRef();
}

SectorFile::~SectorFile()
{
    // An exception must not leave a destructor, so a failed last write is only logged. A caller
    // that needs to know about it has to call flush before.
    try {
        drain();
    } catch (const StorageError& e) {
        qCWarning(lcStorage) << "the last writes to a compound file failed:" << Qt::hex << e.code();
    }
    if (scratch_)
        scratch_->Release();
    base_->Release();
}

std::vector<SectorFile::Extent> SectorFile::extents(std::uint32_t first, std::uint64_t offset, std::size_t len) const
{
    std::vector<Extent> result;
    // With 512-byte sectors, first 10, offset 700 and len 600, this starts in sector 11 at inner
    // 188. The parts are 324 bytes there and 276 in sector 12; if neither is shadowed they touch
    // in the file and merge into one extent at 6332.
    std::uint32_t sector = first + static_cast<std::uint32_t>(offset / sectorSize_);
    std::uint64_t inner = offset % sectorSize_;
    while (len > 0) {
        const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(len, sectorSize_ - inner));
        const std::uint32_t slot = slotOf(sector);
        const bool shadowed = slot != 0;
        // Slots count from 1 because 0 means no shadow, so slot 1 lies at offset 0 of the scratch
        // store.
        const std::uint64_t at = shadowed ? static_cast<std::uint64_t>(slot - 1) * sectorSize_ + inner
                                          : baseOffset(sector) + inner;
        if (!result.empty() && result.back().shadowed == shadowed && result.back().at + result.back().len == at)
            result.back().len += part;
        else
            result.push_back(Extent{shadowed, at, part});
        len -= part;
        inner = 0;
        ++sector;
    }
    return result;
}

void SectorFile::writeBase(std::uint64_t at, const std::byte* data, std::size_t len)
{
    // The gathered bytes are one contiguous run, so a write elsewhere has to send them out first.
    if (!gathered_.empty() && at != gatheredAt_ + gathered_.size())
        drain();
    if (gathered_.empty())
        gatheredAt_ = at;
    // What is gathered never reaches past a multiple, so a multiple up to the new end lies
    // in the new bytes.
    const std::uint64_t cut = (at + len) / kWriteAlignment * kWriteAlignment;
    if (cut <= gatheredAt_) {
        gathered_.insert(gathered_.end(), data, data + len);
        return;
    }
    // With 900 KB to 1000 KB gathered and 100 KB more arriving, the new end is 1100 KB and the cut
    // 1024 KB. The first 24 KB of the new data go out with what was gathered, and the other 76 KB
    // start the next run.
    const auto sent = static_cast<std::size_t>(cut - at);
    sendGathered(data, sent);
    gatheredAt_ = cut;
    gathered_.assign(data + sent, data + len);
}

void SectorFile::sendGathered(const std::byte* data, std::size_t len)
{
    const std::uint64_t tailAt = gatheredAt_ + gathered_.size();
    // The gathered bytes are gone once sent, whether or not the write succeeds.
    try {
        // The paired call is for two non-empty pieces; otherwise WriteFully sends them in turn and
        // does nothing for an empty one.
        if (file_ && len > 0 && !gathered_.empty()) {
            Check(file_->WriteAtPair(gatheredAt_, gathered_.data(), gathered_.size(), data, len));
        } else {
            WriteFully(base_, gatheredAt_, gathered_.data(), gathered_.size());
            WriteFully(base_, tailAt, data, len);
        }
    } catch (...) {
        // After a failure it is unknown how much reached the file, so the blocks over the whole
        // range are dropped and read again when next needed.
        forgetBlocks(gatheredAt_, tailAt + len);
        gathered_.clear();
        throw;
    }
    // The held blocks copy from gathered_, so it is cleared only after them.
    updateBlocks(gatheredAt_, gathered_.data(), gathered_.size());
    updateBlocks(tailAt, data, len);
    gathered_.clear();
}

const std::byte* SectorFile::block(std::uint64_t index)
{
    if (blocks_.empty())
        blocks_.resize(kHeldBlocks, HeldBlock{kNoBlock, {}});
    // Blocks 3 and 67 share slot 3, so fetching one evicts the other. The returned pointer is
    // therefore good only until the next fetch into that slot.
    HeldBlock& held = blocks_[index % kHeldBlocks];
    if (held.index != index) {
        // Unmarked during the read, so that if ReadFully throws, the partly filled buffer does not
        // pass for a valid block.
        held.index = kNoBlock;
        held.bytes.resize(kBlockSize);
        ReadFully(base_, index * kBlockSize, held.bytes.data(), kBlockSize);
        held.index = index;
    }
    return held.bytes.data();
}

void SectorFile::readBase(std::uint64_t at, std::byte* out, std::size_t len)
{
    // Only a file is worth holding blocks of: bytes in memory read as cheaply directly.
    if (!file_ || len >= kBlockSize) {
        ReadFully(base_, at, out, len);
        return;
    }
    while (len > 0) {
        const auto inner = static_cast<std::size_t>(at % kBlockSize);
        // A read of 100 bytes at 65500 takes 36 from block 0 and 64 from block 1.
        const std::size_t part = std::min(len, kBlockSize - inner);
        std::memcpy(out, block(at / kBlockSize) + inner, part);
        out += part;
        at += part;
        len -= part;
    }
}

void SectorFile::updateBlocks(std::uint64_t at, const std::byte* data, std::size_t len)
{
    for (HeldBlock& held : blocks_) {
        if (held.index == kNoBlock)
            continue;
        const std::uint64_t start = held.index * kBlockSize;
        // The overlap of the written range with the block, empty when from is not below to. A
        // block read at the file's end holds zeros past it, and appended bytes replace them here.
        const std::uint64_t from = std::max(start, at);
        const std::uint64_t to = std::min(start + kBlockSize, at + len);
        if (from < to)
            std::memcpy(held.bytes.data() + (from - start), data + (from - at), static_cast<std::size_t>(to - from));
    }
}

void SectorFile::forgetBlocks(std::uint64_t from, std::uint64_t to)
{
    for (HeldBlock& held : blocks_) {
        // Ranges are half-open: for a cut to 100000 bytes, block 0 ends at 65536 and stays, while
        // block 1 reaches past the cut and goes.
        if (held.index != kNoBlock && held.index * kBlockSize < to && (held.index + 1) * kBlockSize > from)
            held.index = kNoBlock;
    }
}

void SectorFile::drain()
{
    if (!gathered_.empty())
        sendGathered(nullptr, 0);
}

void SectorFile::read(std::uint32_t first, std::uint64_t offset, void* buffer, std::size_t len)
{
    drain();
    auto* out = static_cast<std::byte*>(buffer);
    // Without shadows the span is contiguous in the file, so no extents need building.
    if (slotCount_ == 0) {
        readBase(baseOffset(first) + offset, out, len);
        return;
    }
    for (const Extent& p : extents(first, offset, len)) {
        if (p.shadowed)
            ReadFully(scratch_, p.at, out, p.len);
        else
            readBase(p.at, out, p.len);
        out += p.len;
    }
}

// Returns the sector's slot, assigning the next one if it has none. keepContent matters only then:
// a sector already shadowed has its newer content in the scratch store, which the file's bytes
// must not overwrite.
std::uint32_t SectorFile::shadow(std::uint32_t sector, bool keepContent)
{
    if (sector >= slots_.size())
        slots_.resize(std::max<std::size_t>(sector + 1, slots_.size() * 2), 0);
    if (slots_[sector] == 0) {
        // readBase below does not drain by itself, and gathered bytes may belong to this very
        // sector.
        drain();
        if (!scratch_)
            Check(CreateScratchLockBytes(&scratch_));
        slots_[sector] = ++slotCount_;
        if (keepContent) {
            std::vector<std::byte> content(sectorSize_);
            readBase(baseOffset(sector), content.data(), content.size());
            WriteFully(scratch_, static_cast<std::uint64_t>(slotCount_ - 1) * sectorSize_, content.data(),
                       content.size());
        }
    }
    return slots_[sector];
}

void SectorFile::write(std::uint32_t first, std::uint64_t offset, const void* data, std::size_t len)
{
    const auto* in = static_cast<const std::byte*>(data);
    if (!shadowing_) {
        writeBase(baseOffset(first) + offset, in, len);
        return;
    }
    if (len == 0)
        return;
    // Give every sector of the span a slot first, so that the span's new slots are
    // consecutive and the write goes out in few calls. A sector written only in part keeps
    // the rest of its content.
    const std::uint32_t firstSector = first + static_cast<std::uint32_t>(offset / sectorSize_);
    const std::uint32_t lastSector = first + static_cast<std::uint32_t>((offset + len - 1) / sectorSize_);
    // The slot is checked as well because read follows it: a sector that has one must go on being
    // written there.
    if (baseOffset(firstSector) >= committedSize_ && slotOf(firstSector) == 0) {
        // Appended space: no committed byte lies there. The span's later sectors lie further
        // out, so none of them has a shadow either.
        writeBase(baseOffset(first) + offset, in, len);
        return;
    }
    // With 512-byte sectors, offset 100 and len 1000 touch three sectors. The first and last are
    // copied from the file before being overwritten in part; the middle one is replaced whole and
    // needs no copy.
    const bool headPartial = offset % sectorSize_ != 0;
    const bool tailPartial = (offset + len) % sectorSize_ != 0;
    for (std::uint32_t s = firstSector; s <= lastSector; ++s)
        shadow(s, (s == firstSector && headPartial) || (s == lastSector && tailPartial));
    for (const Extent& p : extents(first, offset, len)) {
        WriteFully(scratch_, p.at, in, p.len);
        in += p.len;
    }
}

std::size_t SectorFile::readHeader(std::byte* buffer, std::size_t len)
{
    drain();
    ULONG got = 0;
    // One call, with no zero filling: a file shorter than len shows in the returned count.
    Check(base_->ReadAt(ULARGE_INTEGER{0}, buffer, static_cast<ULONG>(len), &got));
    return got;
}

void SectorFile::writeHeader(const std::byte* data, std::size_t len)
{
    // Sends the gathered sectors out ahead of the header, which may refer to them.
    drain();
    try {
        WriteFully(base_, 0, data, len);
    } catch (...) {
        forgetBlocks(0, len);
        throw;
    }
    updateBlocks(0, data, len);
}

std::uint64_t SectorFile::fileSize()
{
    // Gathered bytes may extend the file, and its size does not show them until they are written.
    drain();
    STATSTG stat;
    Check(base_->Stat(&stat, STATFLAG_NONAME));
    return stat.cbSize.QuadPart;
}

void SectorFile::setFileSize(std::uint64_t size)
{
    // Bytes still gathered would otherwise go out after the cut and could grow the file again.
    drain();
    // A block reaching past the new end would keep bytes the file has no more, which read as
    // zeros from now on.
    forgetBlocks(size, ~std::uint64_t{0});
    Check(base_->SetSize(ULARGE_INTEGER{size}));
}

void SectorFile::flush()
{
    drain();
    Check(base_->Flush());
}

void SectorFile::setShadowing(bool on)
{
    shadowing_ = on;
    if (on)
        committedSize_ = fileSize();
}

void SectorFile::publish(const std::function<bool(std::uint32_t)>& inUse)
{
    std::vector<std::byte> buffer;
    std::uint32_t sector = 0;
    const std::uint32_t end = static_cast<std::uint32_t>(slots_.size());
    while (sector < end) {
        if (slots_[sector] == 0 || !inUse(sector)) {
            ++sector;
            continue;
        }
        // A run of sectors whose slots are consecutive too: one read, one write.
        std::uint32_t count = 1;
        // A run breaks at a gap in the slots, a sector not in use or 1 MB. Sectors 4, 5 and 6 in
        // slots 1, 2 and 3 are copied together; in slots 1, 3 and 2 each goes alone.
        while (sector + count < end && slots_[sector + count] == slots_[sector] + count && inUse(sector + count)
               && std::size_t{count} * sectorSize_ < kCopyChunk)
            ++count;
        buffer.resize(std::size_t{count} * sectorSize_);
        ReadFully(scratch_, static_cast<std::uint64_t>(slots_[sector] - 1) * sectorSize_, buffer.data(),
                  buffer.size());
        writeBase(baseOffset(sector), buffer.data(), buffer.size());
        sector += count;
    }
    // Reached only when every copy above went through without throwing; until then the slots and
    // the scratch data are kept.
    forgetShadows();
}

void SectorFile::discardShadows()
{
    forgetShadows();
    if (shadowing_ && fileSize() > committedSize_)
        setFileSize(committedSize_);
}

void SectorFile::forgetShadows()
{
    slots_.clear();
    slotCount_ = 0;
    if (scratch_) {
        // Failure is only logged, since old scratch bytes are not relied on: a slot given out anew
        // is filled from the file or written whole.
        const HRESULT hr = scratch_->SetSize(ULARGE_INTEGER{0});
        if (FAILED(hr))
            qCWarning(lcStorage) << "cannot empty the scratch file of a transaction:" << Qt::hex << hr;
    }
}

} // namespace storage::cfb
