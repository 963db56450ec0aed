#pragma once

#include <functional>

// One idle pass of the application, count rising while the passes follow each other; true
// when another pass is wanted at once.
using PrintIdleHook = std::function<bool(long count)>;

// The application installs its idle processing here at start-up; an empty hook removes it.
// Returns the hook replaced.
PrintIdleHook SetPrintIdleHook(PrintIdleHook hook);

// Keeps the program answering between the pages of a print run, so that Abort can be pressed
// and windows repaint: handles the waiting events, then runs the application's idle passes
// until they want no more. A request to quit made meanwhile still ends the event loop it was
// made for.
void PumpPrintMessages();
