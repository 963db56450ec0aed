/*
 * Registers a factory that makes a new CSCRCutter per call.
 */
#include "print/cutter/scrcutterregistration.h"

#include "print/cutter/scrcutter.h"

void RegisterScrCutter()
{
    SetCutterFactory([] { return std::make_unique<CSCRCutter>(); });
}
