/*
 * Turns the designer's grid settings into line spacings, screen marks and snapped positions.
 * MakeGridSpec picks the rule by the composite's unit and builds both axes through MakeGridAxis,
 * which fits the spacing to the screen. MakeGridMarks walks the finished grid for drawing and
 * SnapCoordinate rounds to the same steps, so marks and snapping agree. An axis holds its steps
 * twice, in pixels and in composite units, and the two must stay in proportion.
 */
#include "images/composite/compositegrid.h"

#include "foundation/graphics/designersettings.h"
#include "imaging/units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

float MinimumLineDistance(GridRule rule, bool metricUnits, int dpi)
{
    const float halfCentimetre = float(dpi / 2.54) * 0.5f;
    const float halfInch = float(dpi) * 0.5f;
    switch (rule) {
    case GridRule::kMetric: return halfCentimetre;
    case GridRule::kInch: return halfInch;
    case GridRule::kPercent: break;
    }
    return metricUnits ? halfCentimetre : halfInch;
}

// Spacing and sub-spacing measured in another unit than the one the axis was worked out in.
SnapGridAxis ScaledSpacing(SnapGridAxis axis, double factor)
{
    // The pixel steps stay as they are: only the unit the spacing is told in changes, not where
    // the lines fall.
    axis.spacing *= factor;
    axis.subSpacing *= factor;
    return axis;
}

GridRule MetricOrInch(bool metricUnits)
{
    return metricUnits ? GridRule::kMetric : GridRule::kInch;
}

// Spacing given in percent of the composite's extent along the axis.
SnapGridAxis PercentAxis(bool metricUnits, float percent, int subdivisions, double extent, int dpi, double k)
{
    return MakeGridAxis(GridRule::kPercent, metricUnits, percent * extent / 100.0, subdivisions, dpi, k);
}

// One axis of a composite in abstract units; extent is the composite's width or height.
SnapGridAxis AbstractAxis(const DesignerSettings& settings, bool metricUnits, double extent, int dpi, double k)
{
    // Abstract units have no physical length, so metric or inch only picks how close lines may
    // come; the spacing itself counts composite units.
    if (settings.GridAbstractAuto)
        return MakeGridAxis(MetricOrInch(metricUnits), metricUnits, 1.0, 2, dpi, k);
    if (settings.GridAbstractUnits == 1)
        return PercentAxis(metricUnits, settings.GridAbstractSpacing, settings.GridAbstractSubdivisions, extent, dpi, k);
    return MakeGridAxis(MetricOrInch(metricUnits), metricUnits, settings.GridAbstractSpacing,
                        settings.GridAbstractSubdivisions, dpi, k);
}

SnapGridAxis InchAxis(const DesignerSettings& settings, bool metricUnits, double extent, int dpi, double k)
{
    if (settings.GridAbsoluteAuto)
        return MakeGridAxis(GridRule::kInch, metricUnits, 1.0, 4, dpi, k);
    switch (settings.GridAbsoluteUnits) {
    // Spacing in centimetres on an inch composite: k / 2.54 is the pixels per centimetre, and the
    // result goes back to inches. A spacing of 2 at k 96 gives about 75.6 pixels per line and
    // 0.787 inches.
    case 1:
        return ScaledSpacing(MakeGridAxis(GridRule::kMetric, metricUnits, settings.GridAbsoluteSpacing,
                                          settings.GridAbsoluteSubdivisions, dpi, k / 2.54),
                             1.0 / 2.54);
    case 2:
        return PercentAxis(metricUnits, settings.GridAbsoluteSpacing, settings.GridAbsoluteSubdivisions, extent, dpi, k);
    default:
        return MakeGridAxis(GridRule::kInch, metricUnits, settings.GridAbsoluteSpacing,
                            settings.GridAbsoluteSubdivisions, dpi, k);
    }
}

SnapGridAxis MillimetreAxis(const DesignerSettings& settings, bool metricUnits, double extent, int dpi, double k)
{
    if (settings.GridAbsoluteAuto)
        return MakeGridAxis(GridRule::kMetric, metricUnits, 10.0, 2, dpi, k);
    switch (settings.GridAbsoluteUnits) {
    case 1:
        return MakeGridAxis(GridRule::kMetric, metricUnits, settings.GridAbsoluteSpacing * 10.0,
                            settings.GridAbsoluteSubdivisions, dpi, k);
    case 2:
        return PercentAxis(metricUnits, settings.GridAbsoluteSpacing, settings.GridAbsoluteSubdivisions, extent, dpi, k);
    // Inches on a millimetre composite: k * 25.4 is the pixels per inch, and the factor 25.4 turns
    // the spacing back into millimetres.
    default:
        return ScaledSpacing(MakeGridAxis(GridRule::kInch, metricUnits, settings.GridAbsoluteSpacing,
                                          settings.GridAbsoluteSubdivisions, dpi, k * 25.4),
                             25.4);
    }
}

// A grid position as a pixel: halves round up.
int Pixel(float position)
{
    // 10.4 gives 10 and 10.5 gives 11. The conversion cuts towards zero, so this rounding holds
    // for positions from zero up.
    return int(position + 0.5f);
}

// The subdivision marks after the line at xf along one row, up to and including right.
void AddRowSubdivisions(const SnapGridAxis& x, float xf, int right, int y, std::vector<QPoint>& marks)
{
    float xs = xf;
    for (std::uint32_t k = 1; k < x.subdivisions; ++k) {
        xs += x.pixelsPerSubdivision;
        const int column = Pixel(xs);
        if (column > right)
            break;
        marks.emplace_back(column - 1, y - 1);
        marks.emplace_back(column, y);
    }
}

} // namespace

SnapGridAxis MakeGridAxis(GridRule rule, bool metricUnits, double spacing, int subdivisions, int dpi, double k)
{
    const float minimum = MinimumLineDistance(rule, metricUnits, dpi);
    float pixels = float(k * spacing);
    // Pixels too dense for any line, or a spacing that is no number, give an axis the caller
    // switches off; the doubling below would never end on them.
    if (pixels >= 1.0f && std::isfinite(pixels)) {
        // With k 10, spacing 1 and a minimum of 48, 10 pixels grow to 20, 40 and 80, and the
        // spacing ends at 8. Both double together so that they still describe the same line.
        while (minimum > pixels) {
            spacing *= 2.0;
            pixels *= 2.0f;
        }
    } else {
        pixels = 0.0f;
        k = 0.0;
    }
    // A stored count of none (or fewer) cannot divide a line; it stands for a single part.
    std::uint32_t parts = std::uint32_t(std::max(subdivisions, 1));
    // A quarter of the pixels is the most parts that leave four pixels each: 80 pixels allow 20.
    // The floor of 1 also covers the switched-off axis with its 0 pixels, so the division below
    // never meets zero.
    if (float(parts) > pixels * 0.25f) {
        parts = std::uint32_t(pixels * 0.25f);
        if (parts == 0)
            parts = 1;
    }
    SnapGridAxis axis;
    axis.pixelsPerLine = pixels;
    axis.spacing = spacing;
    axis.subSpacing = spacing / parts;
    axis.subdivisions = parts;
    axis.pixelsPerSubdivision = float(k * spacing / parts);
    return axis;
}

GridSpec MakeGridSpec(const DesignerSettings& settings, bool metricUnits, const qyvImage::TQyvSize& size, int dpiX,
                      int dpiY, double kx, double ky)
{
    GridSpec grid;
    switch (size.unit) {
    case qyvImage::kUnitAbstract:
        grid.x = AbstractAxis(settings, metricUnits, size.first, dpiX, kx);
        grid.y = AbstractAxis(settings, metricUnits, size.second, dpiY, ky);
        break;
    case qyvImage::kUnitInches:
        grid.x = InchAxis(settings, metricUnits, size.first, dpiX, kx);
        grid.y = InchAxis(settings, metricUnits, size.second, dpiY, ky);
        break;
    case qyvImage::kUnitMillimetres:
        grid.x = MillimetreAxis(settings, metricUnits, size.first, dpiX, kx);
        grid.y = MillimetreAxis(settings, metricUnits, size.second, dpiY, ky);
        break;
    default:
        return GridSpec{};
    }
    // One axis without usable lines drops the whole grid. The unit is set only after this check,
    // so a grid built here that is not empty has line steps of at least a pixel, and the loops in
    // MakeGridMarks move on.
    if (grid.x.pixelsPerLine < 1.0f || grid.y.pixelsPerLine < 1.0f)
        return GridSpec{};
    grid.unit = size.unit;
    return grid;
}

GridMarks MakeGridMarks(const GridSpec& grid, const qyvImage::DeviceRect& layout)
{
    GridMarks marks;
    if (grid.IsEmpty())
        return marks;
    const SnapGridAxis& x = grid.x;
    const SnapGridAxis& y = grid.y;
    for (float yf = float(layout.top);; yf += y.pixelsPerLine) {
        // Positions add up as floats and are rounded only for the mark, so from 0 a step of 37.8
        // gives 38, 76 and 113 rather than drifting to 114.
        const int row = Pixel(yf);
        if (row >= layout.bottom)
            break;
        for (float xf = float(layout.left);; xf += x.pixelsPerLine) {
            const int column = Pixel(xf);
            if (column >= layout.right)
                break;
            marks.main.emplace_back(column, row);
            AddRowSubdivisions(x, xf, layout.right, row, marks.subdivisions);
        }
        float ys = yf;
        for (std::uint32_t l = 1; l < y.subdivisions; ++l) {
            ys += y.pixelsPerSubdivision;
            const int subRow = Pixel(ys);
            if (subRow >= layout.bottom)
                break;
            for (float xf = float(layout.left);; xf += x.pixelsPerLine) {
                const int column = Pixel(xf);
                if (column > layout.right)
                    break;
                marks.subdivisions.emplace_back(column - 1, subRow - 1);
                marks.subdivisions.emplace_back(column, subRow);
                AddRowSubdivisions(x, xf, layout.right, subRow, marks.subdivisions);
            }
        }
    }
    return marks;
}

// Counts whole lines, then whole subdivisions, and rounds the rest. The axis must come from a grid
// that is not empty, as both pixel steps divide here. With 80 pixels per line, four parts, spacing
// 8 and origin 10, coordinate 115 lies 105 away, drops to 100 and becomes 110, which is 10 units.
double SnapCoordinate(const SnapGridAxis& axis, int origin, int& coordinate)
{
    const int distance = std::abs(coordinate - origin);
    std::uint32_t lines = std::uint32_t(float(distance) / axis.pixelsPerLine);
    const float base = float(lines * axis.pixelsPerLine);
    std::uint32_t parts = 0;
    if (float(distance) > base) {
        parts = std::uint32_t((float(distance) - base) / axis.pixelsPerSubdivision);
        const float position = float(parts * axis.pixelsPerSubdivision) + base;
        // Past the middle of a subdivision the next one is nearer.
        if (float(distance) > position
            && float(distance) - position > axis.pixelsPerSubdivision + position - float(distance)) {
            ++parts;
            // The last part rounded up is the next line: in the same grid a distance of 158 goes
            // from 3 parts to 4, hence 2 lines and no part.
            if (parts == axis.subdivisions) {
                ++lines;
                parts = 0;
            }
        }
    }
    const int offset = int(float(parts * axis.pixelsPerSubdivision) + float(lines * axis.pixelsPerLine) + 0.5f);
    const bool before = coordinate < origin;
    coordinate = before ? origin - offset : origin + offset;
    const double units = parts * axis.subSpacing + lines * axis.spacing;
    return before ? -units : units;
}
