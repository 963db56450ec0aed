// Stream data of a compound file: chains of sectors or mini sectors, how they grow, shrink,
// move between the two sizes and are read and written in runs.
#include "storage/compoundfile.h"

#include "storage/chainruns.h"
#include "storage/errors.h"

#include <algorithm>
#include <array>

namespace storage::cfb {
namespace {

// Streams below the cut-off live in the mini stream (MS-CFB 2.4); the root's own data is the
// mini stream and always lies in regular sectors.
bool BelongsInMiniStream(std::uint32_t sid, std::uint64_t size)
{
    // The limit itself is outside: a stream of exactly kMiniStreamCutoff bytes lies in regular
    // sectors, while an empty one counts as mini.
    return sid != 0 && size < kMiniStreamCutoff;
}

} // namespace

// Loads a chain on first use and keeps it in chains_; whoever changes the sector table must change
// the cached units with it. Callers hold the reference across chainOf(0), which may add another
// entry, so the container must not move its elements on insertion.
CompoundFile::Chain& CompoundFile::chainOf(std::uint32_t sid)
{
    const auto found = chains_.find(sid);
    if (found != chains_.end())
        return found->second;
    const DirectoryEntry& e = entries_[sid];
    Chain chain;
    chain.mini = BelongsInMiniStream(sid, e.size);
    if (e.size > 0) {
        chain.units = tableOf(chain).chain(e.startSector);
        // The chain must cover the size: 5000 bytes in 512-byte sectors need 10, so 9 mean a
        // damaged file. A longer chain is let through.
        if (chain.units.size() < CeilDiv(e.size, unitSize(chain)))
            Fail(STG_E_DOCFILECORRUPT);
    }
    return chains_.emplace(sid, std::move(chain)).first->second;
}

// Grows the chain to at least count units and never shortens it. The stream's size is left to the
// caller; only the root's size is raised here, along with the mini stream.
void CompoundFile::ensureUnits(std::uint32_t sid, Chain& chain, std::uint64_t count)
{
    if (!chain.mini) {
        // The first sector alone, so that the entry names it even if the rest fails.
        if (chain.units.empty() && count > 0) {
            fat_.allocateChain(chain.units, 1);
            entries_[sid].startSector = chain.units.front();
        }
        if (chain.units.size() < count)
            fat_.allocateChain(chain.units, count - chain.units.size());
        modified_ = true;
        return;
    }
    while (chain.units.size() < count) {
        const std::uint32_t unit = miniFat_.allocate();
        // The mini stream grows to hold the new mini sector.
        DirectoryEntry& root = entries_[0];
        // With 64-byte mini sectors, number 8 ends at 9 * 64 = 576, so the mini stream needs 2
        // sectors of 512 bytes. The recursion goes one level deep, since the root's chain is never
        // mini.
        const std::uint64_t needed = (std::uint64_t{unit} + 1) * kMiniSectorSize;
        if (root.size < needed) {
            ensureUnits(0, chainOf(0), CeilDiv(needed, sectors_->sectorSize()));
            root.size = needed;
        }
        if (chain.units.empty())
            entries_[sid].startSector = unit;
        else
            miniFat_.set(chain.units.back(), unit);
        chain.units.push_back(unit);
    }
    modified_ = true;
}

// Cutting 10 units to 3 frees indexes 3 to 9 and makes index 2 the end of the chain. The table is
// picked by chain.mini, so this has to run before a caller switches that flag. Freed mini sectors
// do not shrink the mini stream.
void CompoundFile::truncateUnits(std::uint32_t sid, Chain& chain, std::uint64_t count)
{
    if (chain.units.size() <= count)
        return;
    SectorTable& table = tableOf(chain);
    for (std::size_t i = count; i < chain.units.size(); ++i)
        table.set(chain.units[i], FREESECT);
    chain.units.resize(count);
    if (count == 0)
        entries_[sid].startSector = ENDOFCHAIN;
    else
        table.set(chain.units.back(), ENDOFCHAIN);
    modified_ = true;
}

void CompoundFile::readSpan(Chain& chain, std::uint64_t offset, void* buffer, std::size_t len)
{
    auto* out = static_cast<std::byte*>(buffer);
    ForEachRun(chain.units, unitSize(chain), offset, len,
               [&](std::uint32_t first, std::uint64_t inner, std::size_t done, std::size_t part) {
                   // A place in a mini sector becomes a place in the root's chain: mini sector 8
                   // at inner offset 10 is byte 8 * 64 + 10 = 522 of the mini stream.
                   if (chain.mini)
                       readSpan(chainOf(0), std::uint64_t{first} * kMiniSectorSize + inner, out + done, part);
                   else
                       sectors_->read(first, inner, out + done, part);
               });
}

void CompoundFile::writeSpan(std::uint32_t sid, Chain& chain, std::uint64_t offset, const void* data, std::size_t len)
{
    // copyOnWrite computes offset + len - 1, which needs at least one byte.
    if (len == 0)
        return;
    // Checked before the copy on write below indexes the chain.
    if (offset + len > chain.units.size() * std::uint64_t{unitSize(chain)})
        Fail(STG_E_DOCFILECORRUPT);
    // Comes before the runs are worked out, because it replaces entries of chain.units. For a mini
    // chain, the nested call on the root's chain does it for the sectors that hold the bytes.
    if (!chain.mini)
        copyOnWrite(sid, chain, offset, len);
    const auto* in = static_cast<const std::byte*>(data);
    ForEachRun(chain.units, unitSize(chain), offset, len,
               [&](std::uint32_t first, std::uint64_t inner, std::size_t done, std::size_t part) {
                   if (chain.mini)
                       writeSpan(0, chainOf(0), std::uint64_t{first} * kMiniSectorSize + inner, in + done, part);
                   else
                       sectors_->write(first, inner, in + done, part);
               });
    modified_ = true;
}

void CompoundFile::copyOnWrite(std::uint32_t sid, Chain& chain, std::uint64_t offset, std::size_t len)
{
    if (!transacted_)
        return;
    // A sector the committed state uses is never written: its chain is relinked through a
    // fresh copy instead, which takes the new bytes.
    const std::uint32_t sectorSize = sectors_->sectorSize();
    // Writing 100 bytes at 1000 with 512-byte sectors touches indexes 1 (1000 / 512) to 2 (1099 /
    // 512).
    const std::size_t first = static_cast<std::size_t>(offset / sectorSize);
    const std::size_t last = static_cast<std::size_t>((offset + len - 1) / sectorSize);
    std::vector<std::byte> content;
    for (std::size_t i = first; i <= last; ++i) {
        const std::uint32_t old = chain.units[i];
        // A sector outside the committed state, such as a copy made by an earlier write, is
        // written in place.
        if (!fat_.committedInUse(old))
            continue;
        const std::uint32_t copy = fat_.allocate();
        // Only a sector the write covers in part needs its old bytes; one covered in full is about
        // to be overwritten, so the read is saved.
        const bool partial = (i == first && offset % sectorSize != 0) || (i == last && (offset + len) % sectorSize != 0);
        if (partial) {
            content.resize(sectorSize);
            sectors_->read(old, 0, content.data(), sectorSize);
            sectors_->write(copy, 0, content.data(), sectorSize);
        }
        // The successor is taken from old before the next line overwrites that link.
        fat_.set(copy, fat_.next(old));
        fat_.set(old, FREESECT);
        if (i == 0)
            entries_[sid].startSector = copy;
        else
            fat_.set(chain.units[i - 1], copy);
        // Updated in each round, since the next one links its copy behind units[i - 1].
        chain.units[i] = copy;
    }
}

void CompoundFile::zeroFill(std::uint32_t sid, Chain& chain, std::uint64_t from, std::uint64_t to)
{
    // Zeros go out in blocks of up to 65536 bytes: 150000 bytes take two full blocks and one of
    // 18928. The units must exist already, or writeSpan fails.
    static const std::array<std::byte, 65536> kZeros{};
    while (from < to) {
        const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(to - from, kZeros.size()));
        writeSpan(sid, chain, from, kZeros.data(), part);
        from += part;
    }
}

// With fill, everything from the old size on is zeroed, including the rest of the last old unit,
// where bytes from before an earlier shrink may remain. Without it the caller must write the new
// range itself, as writeStream does.
void CompoundFile::resize(std::uint32_t sid, std::uint64_t size, bool fill)
{
    requireWritable();
    if (size > kMaxFileSize)
        Fail(STG_E_DOCFILETOOLARGE);
    DirectoryEntry& e = entries_[sid];
    const std::uint64_t old = e.size;
    if (size == old)
        return;
    Chain& chain = chainOf(sid);
    const bool mini = BelongsInMiniStream(sid, size);
    if (chain.mini != mini && !chain.units.empty()) {
        // Crossing the cut-off moves the data between the mini stream and regular sectors.
        const std::uint64_t keep = std::min(old, size);
        // One of the two sizes is below the cut-off here, so the data held in memory is too.
        std::vector<std::byte> kept(static_cast<std::size_t>(keep));
        readSpan(chain, 0, kept.data(), kept.size());
        truncateUnits(sid, chain, 0);
        chain.mini = mini;
        ensureUnits(sid, chain, CeilDiv(size, unitSize(chain)));
        writeSpan(sid, chain, 0, kept.data(), kept.size());
        if (fill)
            zeroFill(sid, chain, keep, size);
    } else {
        // Either the kind stays the same or there is no data to move. The flag is set first
        // because unitSize depends on it.
        chain.mini = mini;
        const std::uint64_t units = CeilDiv(size, unitSize(chain));
        if (size > old) {
            ensureUnits(sid, chain, units);
            if (fill)
                zeroFill(sid, chain, old, size);
        } else {
            truncateUnits(sid, chain, units);
        }
    }
    entries_[sid].size = size;
    modified_ = true;
}

std::size_t CompoundFile::readStream(std::uint32_t sid, std::uint64_t offset, void* buffer, std::size_t len)
{
    checkOpen();
    const std::uint64_t size = entries_[sid].size;
    // Also keeps size - offset from wrapping. A read across the end is cut: 20 bytes at 90 of a
    // 100-byte stream give 10.
    if (offset >= size)
        return 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(len, size - offset));
    readSpan(chainOf(sid), offset, buffer, n);
    return n;
}

void CompoundFile::writeStream(std::uint32_t sid, std::uint64_t offset, const void* data, std::size_t len)
{
    requireWritable();
    // Writing nothing does not extend the stream, even at an offset past its end.
    if (len == 0)
        return;
    const std::uint64_t end = offset + len;
    // The offset is tested by itself because offset + len may wrap round to a small end.
    if (offset > kMaxFileSize || end > kMaxFileSize)
        Fail(STG_E_DOCFILETOOLARGE);
    // Writing 10 bytes at 150 into a 100-byte stream first grows it to 150 with zeros in the gap,
    // then to 160 unfilled, since the write covers those bytes.
    if (offset > entries_[sid].size)
        resize(sid, offset, true);
    if (end > entries_[sid].size)
        resize(sid, end, false);
    writeSpan(sid, chainOf(sid), offset, data, len);
}

void CompoundFile::resizeStream(std::uint32_t sid, std::uint64_t size)
{
    resize(sid, size, true);
}

} // namespace storage::cfb
