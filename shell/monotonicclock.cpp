/*
 * Reads steady_clock in milliseconds; only differences between readings carry meaning.
 */
#include "shell/monotonicclock.h"

MonotonicClock SteadyClock()
{
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
}
