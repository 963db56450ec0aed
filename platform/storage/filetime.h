#pragma once

#include "storage/storagetypes.h"

#include <cstdint>

namespace storage {

// The present time as the format stores it: 100-nanosecond intervals since 1601 (UTC).
std::uint64_t FileTimeNow();

inline FILETIME ToFileTime(std::uint64_t value)
{
    return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFF), static_cast<DWORD>(value >> 32)};
}

} // namespace storage
