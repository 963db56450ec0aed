/*
 * Derives the stored time from the system clock.
 */
#include "storage/filetime.h"

#include <chrono>

namespace storage {

std::uint64_t FileTimeNow()
{
    // Seconds from 1601-01-01 to the Unix epoch.
    constexpr std::uint64_t kEpochOffset = 11644473600ULL;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    // One second is 10,000,000 ticks, so the Unix epoch itself comes out as 116444736000000000.
    return static_cast<std::uint64_t>(ticks) + kEpochOffset * 10'000'000ULL;
}

} // namespace storage
