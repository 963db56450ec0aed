#pragma once

#include "storage/errors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Arithmetic on chains of sectors or mini sectors that the compound file's parts share.
namespace storage::cfb {

inline std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b)
{
    return (a + b - 1) / b;
}

// Walks len bytes from offset through a chain of units of unit bytes, in runs of units that
// lie next to each other, so that each run is one read or write:
// visit(firstUnit, offsetInUnit, bytesDone, runBytes). STG_E_DOCFILECORRUPT when the span
// reaches past the chain.
template <class Visit>
void ForEachRun(const std::vector<std::uint32_t>& units, std::uint32_t unit, std::uint64_t offset, std::size_t len,
                Visit visit)
{
    if (offset + len > units.size() * std::uint64_t{unit})
        Fail(STG_E_DOCFILECORRUPT);
    std::size_t done = 0;
    while (len > 0) {
        const std::size_t index = static_cast<std::size_t>(offset / unit);
        const std::uint64_t inner = offset % unit;
        std::size_t run = 1;
        while (index + run < units.size() && units[index + run] == units[index] + run && run * unit - inner < len)
            ++run;
        const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(len, run * unit - inner));
        visit(units[index], inner, done, part);
        done += part;
        offset += part;
        len -= part;
    }
}

} // namespace storage::cfb
