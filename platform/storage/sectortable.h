#pragma once

#include "storage/cfbformat.h"

#include <cstdint>
#include <set>
#include <vector>

namespace storage::cfb {

// An allocation table (the FAT or the mini FAT, MS-CFB 2.3 and 2.4): for every sector the
// next sector of its chain or a marker. Allocation takes the lowest free sector, so that
// freed space is reused before the file grows and streams written in one go stay contiguous.
//
// For transactions the table can pin a committed state: a sector that state uses is never
// handed out again, even after it was freed, until the next pin. New content therefore never
// overwrites what the file's current header still refers to.
class SectorTable {
public:
    // limit: the number of sectors the table may hold at most.
    SectorTable(std::vector<std::uint32_t> entries, std::uint32_t limit);

    std::uint32_t size() const { return static_cast<std::uint32_t>(next_.size()); }
    const std::vector<std::uint32_t>& entries() const { return next_; }

    // FREESECT for sectors past the table's end.
    std::uint32_t next(std::uint32_t sector) const;
    void set(std::uint32_t sector, std::uint32_t value);

    // Marks the lowest usable free sector as ENDOFCHAIN and returns it; the table grows when
    // none is free. Fails with STG_E_DOCFILETOOLARGE past the limit.
    std::uint32_t allocate();
    // Adds count sectors to chain, linked on from its last sector, just as count calls of
    // allocate() would: the same sectors, the same table, the same failure. Sectors taken
    // at the table's end, where a large stream's sectors come from, are taken as a run.
    void allocateChain(std::vector<std::uint32_t>& chain, std::uint64_t count);

    // The sectors of the chain that starts at start; STG_E_DOCFILECORRUPT when it leaves the
    // table, meets a marker other than ENDOFCHAIN or loops.
    std::vector<std::uint32_t> chain(std::uint32_t start) const;

    // Drops free entries at the end, so that size() is the count of sectors in use.
    void trimFree();

    // Pins the present state as the committed one (see above).
    void pinCommitted();
    bool committedInUse(std::uint32_t sector) const;

private:
    bool usable(std::uint32_t sector) const;
    // How many sectors from the table's end on allocate() would hand out one after the
    // other, up to count: none while a freed sector comes first.
    std::uint32_t runAtEnd(std::uint64_t count) const;

    std::vector<std::uint32_t> next_;
    std::vector<std::uint32_t> committed_;
    std::set<std::uint32_t> free_;
    std::uint32_t limit_;
};

} // namespace storage::cfb
