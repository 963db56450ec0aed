#pragma once

#include "imaging/frame.h"

#include <QPoint>

#include <cstdint>
#include <vector>

struct DesignerSettings;

// One axis of the composite control's snap grid (named apart from the grid control's row and
// column axis: both end up in one program, and two classes of one name break it).
struct SnapGridAxis {
    float pixelsPerLine = 0.0f;
    float pixelsPerSubdivision = 0.0f;
    // In composite units.
    double spacing = 0.0;
    double subSpacing = 0.0;
    std::uint32_t subdivisions = 0;
};

// The grid in the composite's own unit kind; all zero is no grid.
struct GridSpec {
    SnapGridAxis x;
    SnapGridAxis y;
    std::int32_t unit = 0;

    bool IsEmpty() const { return unit == 0; }
};

// How an axis keeps its lines apart on screen: at least half a centimetre, half an inch, or
// (for spacings given in percent of the composite) whichever of the two the metric option
// picks.
enum class GridRule { kMetric, kInch, kPercent };

// The axis for spacing (composite units) with subdivisions at dpi and k pixels per composite
// unit: the spacing doubles until lines are far enough apart, and subdivisions are dropped
// until they lie at least four pixels apart.
SnapGridAxis MakeGridAxis(GridRule rule, bool metricUnits, double spacing, int subdivisions, int dpi, double k);

// The grid the settings give a composite of size shown at kx and ky pixels per composite
// unit. Empty for unit kinds without a grid (twips, relative, pixels), and when either axis
// would put its lines closer than a pixel.
GridSpec MakeGridSpec(const DesignerSettings& settings, bool metricUnits, const qyvImage::TQyvSize& size, int dpiX,
                      int dpiY, double kx, double ky);

// The grid's marks over the layout rectangle (left, top, right, bottom; right and bottom
// just past the last pixel): one point per line crossing, and two pixels per subdivision
// mark (its top-left pixel, then its bottom-right one).
struct GridMarks {
    std::vector<QPoint> main;
    std::vector<QPoint> subdivisions;
};
GridMarks MakeGridMarks(const GridSpec& grid, const qyvImage::DeviceRect& layout);

// Moves coordinate onto the nearest grid position of axis counted from origin (the layout's
// left or top edge) and gives that position in composite units, negative before origin.
double SnapCoordinate(const SnapGridAxis& axis, int origin, int& coordinate);
