#pragma once

#include <vector>

// The ticks of one ruler of the composite control: where each tick lies (pixels from the
// layout's edge), how high it is (percent of the ruler's thickness, 100 for a unit's tick)
// and how many units lie between two unit ticks.
struct RulerTicks {
    int step = 0;
    std::vector<int> positions;
    std::vector<int> heights;
};

// Ticks along length pixels at pixelsPerUnit pixels per inch (or per centimetre) on a
// screen of dpi: the step doubles until units lie at least half an inch (half a centimetre)
// apart, and the finer ticks shown depend on how far apart the units then lie. No ticks when
// a unit or the length is under a pixel.
RulerTicks RulerTicksInch(int dpi, double pixelsPerUnit, double length);
RulerTicks RulerTicksMetric(int dpi, double pixelsPerUnit, double length);
