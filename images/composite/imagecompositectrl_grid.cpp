/*
 * Works out the composite's grid for the current layout and snaps points to it. RecalcGrid and
 * UpdateGrid look up the display's resolution and pass it to CalcGrid, which fills m_grid and
 * m_gridMarks from the designer settings. SnapPoint reads m_grid together with the layout, so a
 * changed layout needs a recalculation before points are snapped again.
 */
#include "images/composite/imagecompositectrl.h"

#include "images/composite/imagecompositectrl_p.h"
#include "document/settings/options.h"
#include "foundation/graphics/designersettings.h"

using namespace composite;
using qyvImage::DeviceRect;

void CImageCompositeCtrl::RecalcGrid(bool redraw)
{
    if (redraw)
        Invalidate(m_layout.layout);
    m_grid = GridSpec{};
    m_gridMarks = GridMarks{};
    // Without a resolution the grid stays empty while m_showGrid and m_snapToGrid keep their old
    // values, so SnapPoint has to test m_grid as well as the flag.
    if (const std::optional<QPoint> dpi = DisplayDpi())
        CalcGrid(dpi->x(), dpi->y(), false);
}

void CImageCompositeCtrl::UpdateGrid()
{
    RecalcGrid(true);
}

void CImageCompositeCtrl::CalcGrid(int dpiX, int dpiY, bool redraw)
{
    if (redraw)
        Invalidate(m_layout.layout);
    m_grid = GridSpec{};
    m_gridMarks = GridMarks{};
    const DesignerSettings& settings = TheDesignerSettings();
    m_showGrid = settings.ShowGrid;
    m_snapToGrid = settings.SnapToGrid;
    if ((!m_showGrid && !m_snapToGrid) || !m_image)
        return;
    const qyvImage::TQyvSize size = ReadSize();
    const DeviceRect& layout = m_layout.layout;
    if (HasArea(size)) {
        // Pixels per unit of the composite: 800 pixels over a width of 10 units give 80. HasArea
        // has already ruled out a division by zero.
        const double kx = float(layout.right - layout.left) / size.first;
        const double ky = float(layout.bottom - layout.top) / size.second;
        m_grid = MakeGridSpec(settings, GetOptions().UseMetricUnits, size, dpiX, dpiY, float(kx), float(ky));
    }
    // A grid that cannot be shown cannot be snapped to either, until the next layout.
    if (m_grid.IsEmpty()) {
        m_showGrid = false;
        m_snapToGrid = false;
        return;
    }
    m_gridMarks = MakeGridMarks(m_grid, layout);
}

qyvImage::TQyvPoint CImageCompositeCtrl::SnapPoint(QPoint& point) const
{
    if (!m_snapToGrid || m_grid.IsEmpty())
        return PointToUnits(point);
    // Coordinates count from the layout's left and top edges, and the result carries the grid's
    // unit.
    const double x = SnapCoordinate(m_grid.x, m_layout.layout.left, point.rx());
    const double y = SnapCoordinate(m_grid.y, m_layout.layout.top, point.ry());
    return qyvImage::TQyvPoint{m_grid.unit, x, y};
}
