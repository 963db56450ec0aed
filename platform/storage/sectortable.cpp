/*
 * Keeps the next-sector links of an allocation table along with an ordered set of the free sectors
 * that may be handed out. Every change of a link goes through set, which keeps the two in step,
 * except where allocateChain appends a run or trimFree shortens the table. Sectors used by the
 * pinned state stay out of the free set until pinCommitted rebuilds it.
 */
#include "storage/sectortable.h"

#include "storage/errors.h"

#include <algorithm>

namespace storage::cfb {

SectorTable::SectorTable(std::vector<std::uint32_t> entries, std::uint32_t limit)
    : next_(std::move(entries)), limit_(limit)
{
    for (std::uint32_t s = 0; s < size(); ++s) {
        if (next_[s] == FREESECT)
            free_.insert(free_.end(), s);
    }
}

std::uint32_t SectorTable::next(std::uint32_t sector) const
{
    return sector < size() ? next_[sector] : FREESECT;
}

bool SectorTable::usable(std::uint32_t sector) const
{
    return !committedInUse(sector);
}

void SectorTable::set(std::uint32_t sector, std::uint32_t value)
{
    if (sector >= size()) {
        // Sectors past the end already read as free, so the table need not grow.
        if (value == FREESECT)
            return;
        // Setting sector 8 in a table of 5 makes 5, 6 and 7 free, apart from pinned ones.
        for (std::uint32_t s = size(); s < sector; ++s) {
            if (usable(s))
                free_.insert(free_.end(), s);
        }
        next_.resize(sector + 1, FREESECT);
    }
    if (value == FREESECT) {
        // A pinned sector is marked free in the table but not offered to allocate.
        if (usable(sector))
            free_.insert(sector);
    } else if (next_[sector] == FREESECT) {
        free_.erase(sector);
    }
    next_[sector] = value;
}

std::uint32_t SectorTable::allocate()
{
    std::uint32_t sector = free_.empty() ? size() : *free_.begin();
    // Matters only when growing: after trimFree the pinned state can be longer than the table.
    while (committedInUse(sector))
        ++sector;
    if (sector >= limit_)
        Fail(STG_E_DOCFILETOOLARGE);
    set(sector, ENDOFCHAIN);
    return sector;
}

std::uint32_t SectorTable::runAtEnd(std::uint64_t count) const
{
    const std::uint32_t end = size();
    // Any of these sends allocateChain to allocate, which reuses freed sectors, skips pinned ones
    // or fails at the limit.
    if (!free_.empty() || end < committed_.size() || end >= limit_)
        return 0;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, limit_ - end));
}

void SectorTable::allocateChain(std::vector<std::uint32_t>& chain, std::uint64_t count)
{
    while (count > 0) {
        const std::uint32_t run = runAtEnd(count);
        if (run == 0) {
            const std::uint32_t sector = allocate();
            if (!chain.empty())
                set(chain.back(), sector);
            chain.push_back(sector);
            --count;
            continue;
        }
        const std::uint32_t first = size();
        next_.resize(std::size_t{first} + run);
        for (std::uint32_t s = first; s + 1 < first + run; ++s)
            next_[s] = s + 1;
        next_[first + run - 1] = ENDOFCHAIN;
        if (!chain.empty())
            set(chain.back(), first);
        for (std::uint32_t s = first; s < first + run; ++s)
            chain.push_back(s);
        count -= run;
    }
}

std::vector<std::uint32_t> SectorTable::chain(std::uint32_t start) const
{
    std::vector<std::uint32_t> sectors;
    std::uint32_t s = start;
    while (s != ENDOFCHAIN) {
        // A chain longer than the table has sectors must visit one twice.
        if (s >= size() || sectors.size() >= size())
            Fail(STG_E_DOCFILECORRUPT);
        sectors.push_back(s);
        s = next_[s];
        // Other markers, FREESECT among them, may not appear inside a chain.
        if (s > MAXREGSECT && s != ENDOFCHAIN)
            Fail(STG_E_DOCFILECORRUPT);
    }
    return sectors;
}

void SectorTable::trimFree()
{
    while (!next_.empty() && next_.back() == FREESECT) {
        // Erased before the pop, while size() - 1 still names this sector.
        free_.erase(size() - 1);
        next_.pop_back();
    }
}

void SectorTable::pinCommitted()
{
    committed_ = next_;
    // Rebuilt because sectors freed since the last pin become usable now.
    free_.clear();
    for (std::uint32_t s = 0; s < size(); ++s) {
        if (next_[s] == FREESECT)
            free_.insert(free_.end(), s);
    }
}

bool SectorTable::committedInUse(std::uint32_t sector) const
{
    return sector < committed_.size() && committed_[sector] != FREESECT;
}

} // namespace storage::cfb
