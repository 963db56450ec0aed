/*
 * Computes where a ruler's ticks lie and how high they are. RulerTicksInch and RulerTicksMetric
 * first reject sizes that cannot be walked, then let Widen choose the step, pick a table by the
 * widened spacing and have Walk repeat that table along the ruler.
 */
#include "images/composite/rulerticks.h"

#include <array>
#include <cmath>
#include <span>

namespace {

// Each table covers one step, starting with its unit tick; a zero means no tick. At the spacing
// where a table with finer ticks starts to be used, those ticks lie 4 pixels apart: 64 / 16 here,
// and 40 / 10 for kMetric40.
constexpr std::array<int, 16> kInch64 = {100, 13, 25, 13, 50, 13, 25, 13, 75, 13, 25, 13, 50, 13, 25, 13};
constexpr std::array<int, 16> kInch32 = {100, 0, 25, 0, 50, 0, 25, 0, 75, 0, 25, 0, 50, 0, 25, 0};
constexpr std::array<int, 16> kInch16 = {100, 0, 0, 0, 50, 0, 0, 0, 75, 0, 0, 0, 50, 0, 0, 0};
constexpr std::array<int, 16> kInch8 = {100, 0, 0, 0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<int, 16> kInchSparse = {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<int, 10> kMetric40 = {100, 25, 25, 25, 25, 50, 25, 25, 25, 25};
constexpr std::array<int, 10> kMetric8 = {100, 0, 0, 0, 0, 50, 0, 0, 0, 0};
constexpr std::array<int, 10> kMetricSparse = {100, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Walks the table over and over along length, one entry per 1 / size of a unit.
RulerTicks Walk(int step, double pixelsPerUnit, double length, std::span<const int> table)
{
    RulerTicks ticks;
    ticks.step = step;
    const double advance = pixelsPerUnit / double(table.size());
    double position = 0.0;
    for (std::size_t entry = 0; length >= position; entry = (entry + 1) % table.size()) {
        if (table[entry] != 0) {
            // Only the stored value is rounded, while position keeps its fraction, so rounding
            // errors do not build up along the ruler.
            ticks.positions.push_back(int(position + 0.5));
            ticks.heights.push_back(table[entry]);
        }
        position += advance;
    }
    return ticks;
}

// Doubles the step (and the pixels per step) while steps lie closer than minimum.
int Widen(double minimum, double& pixelsPerUnit)
{
    int step = 1;
    // The spacing must be above zero or doubling would never end. At 96 dpi the minimum for inches
    // is 48, so 10 pixels become 20, 40, then 80, with a step of 8.
    while (minimum > pixelsPerUnit) {
        step *= 2;
        pixelsPerUnit *= 2.0;
    }
    return step;
}

// A unit under a pixel, or a length that is no number, would never finish the walk.
bool Drawable(double pixelsPerUnit, double length)
{
    return pixelsPerUnit >= 1.0 && length >= 1.0 && std::isfinite(pixelsPerUnit) && std::isfinite(length);
}

} // namespace

RulerTicks RulerTicksInch(int dpi, double pixelsPerUnit, double length)
{
    if (!Drawable(pixelsPerUnit, length))
        return {};
    const int step = Widen(dpi * 0.5, pixelsPerUnit);
    // Widen has changed pixelsPerUnit to pixels per step, and the table must be chosen from that
    // value. At 96 dpi it is at least 48, so the coarser tables serve only lower resolutions.
    const std::span<const int> table = pixelsPerUnit >= 64 ? std::span<const int>(kInch64)
        : pixelsPerUnit >= 32                             ? std::span<const int>(kInch32)
        : pixelsPerUnit >= 16                             ? std::span<const int>(kInch16)
        : pixelsPerUnit >= 8                              ? std::span<const int>(kInch8)
                                                          : std::span<const int>(kInchSparse);
    return Walk(step, pixelsPerUnit, length, table);
}

RulerTicks RulerTicksMetric(int dpi, double pixelsPerUnit, double length)
{
    if (!Drawable(pixelsPerUnit, length))
        return {};
    // At 96 dpi the minimum is about 18.9 pixels, so a centimetre of 5 pixels widens to 20 with a
    // step of 4 and uses kMetric8.
    const int step = Widen((dpi / 2.54) * 0.5, pixelsPerUnit);
    const std::span<const int> table = pixelsPerUnit >= 40 ? std::span<const int>(kMetric40)
        : pixelsPerUnit >= 8                              ? std::span<const int>(kMetric8)
                                                          : std::span<const int>(kMetricSparse);
    return Walk(step, pixelsPerUnit, length, table);
}
