#pragma once

#include <chrono>
#include <functional>

// A reading of a clock that never goes back, for timings that decide behaviour (the pause
// between scanner keystrokes, the delay before a busy dialog shows). Tests pass their own
// clock so that they can let time pass without waiting.
using MonotonicClock = std::function<std::chrono::milliseconds()>;

// The system's steady clock.
MonotonicClock SteadyClock();
