#pragma once

#include "printing/devmode.h"

class QPrinter;

namespace printing {

// Sets up a printer made for a queue with stored settings: the fields the settings mark, and
// the queue's own options. A paper number the queue does not know falls back to the stored
// extent.
void ApplyDevMode(const DevMode& devMode, QPrinter& printer);

// The settings a printer made for a queue stands at, every field marked.
DevMode DevModeOfPrinter(const QPrinter& printer);

} // namespace printing
