#pragma once

// Makes the SCR cutter the one the print settings hand out. Call it once at start-up.
void RegisterScrCutter();
