#pragma once

#include <functional>

// Serves the event loop until done holds; false when it does not within half a minute.
bool WaitFor(const std::function<bool()>& done);
// Serves the event loop for the milliseconds, so that anything posted meanwhile is done.
void ServeEvents(int milliseconds);
