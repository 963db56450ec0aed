#pragma once

#include <optional>

// The SQL back ends whose deferred image writes are pending, and the one timer of the
// user-interface thread that writes them: the first tick 100 ms after the last change, then
// every 10 ms while writes are pending, each tick writing one image of each back end.

// One tick: the timer's work, which its timeout runs; exposed so that the writes can be
// driven without waiting.
void SqlIdleTimerProc();

// The interval the timer is running with, none while it is stopped.
std::optional<int> SqlIdleTimerInterval();
