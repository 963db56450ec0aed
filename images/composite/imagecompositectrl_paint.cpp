/*
 * Prepares and paints what the composite control shows: rulers, margins, the composite with its
 * grid, the rubber band, the marquee and the cut marks. RecalcRulers and RedrawCutMarks turn sizes
 * and offsets into pixel lines kept in members, and paintEvent only draws those stored lines. A
 * change of layout, image, units or settings therefore shows in the rulers and cut marks only
 * after they are recalculated. Painting runs from the back to the front, because several layers
 * invert the pixels already beneath them.
 */
#include "images/composite/imagecompositectrl.h"

#include "images/composite/compositelog.h"
#include "images/composite/imagecompositectrl_p.h"
#include "images/composite/rulerticks.h"
#include "document/settings/options.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/graphics/designersettings.h"
#include "foundation/graphics/memdc.h"
#include "icm/painterdc.h"
#include "imaging/units.h"
#include "render/devicecontexts.h"
#include "render/icmsourcespace.h"
#include "render/renderdevice.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace composite;
using qyvImage::DeviceRect;

namespace {

const QColor kMarginColour(194, 194, 194);
const QColor kOutlineColour(128, 128, 128);
const QColor kCutMarkColour(255, 0, 0);

// A line as the rulers and cut marks keep it, drawn without its end point.
QLine WithoutEnd(const QLine& line)
{
    // Only the sign of each direction counts, so the end moves back by one pixel: (5, 0) to (5,
    // 10) becomes (5, 0) to (5, 9). A line of no length stays a single point.
    const int dx = line.dx() == 0 ? 0 : (line.dx() > 0 ? 1 : -1);
    const int dy = line.dy() == 0 ? 0 : (line.dy() > 0 ? 1 : -1);
    return QLine(line.p1(), line.p2() - QPoint(dx, dy));
}

void DrawLines(QPainter& dc, const std::vector<QLine>& lines)
{
    std::vector<QLine> drawn;
    drawn.reserve(lines.size());
    for (const QLine& line : lines)
        drawn.push_back(WithoutEnd(line));
    dc.drawLines(drawn.data(), int(drawn.size()));
}

// A unit's offset as a pixel from the edge; none where the number would not fit a pixel
// coordinate (stored marks far off the page, or a page too small to scale).
std::optional<int> OffsetPixel(double offset, double scale)
{
    const double pixel = offset * scale + 0.5;
    // Half the int range leaves room for the caller to add the layout's origin without overflow.
    // The finite test also catches a scale or offset that is not a number.
    if (!std::isfinite(pixel) || std::abs(pixel) > double(std::numeric_limits<int>::max() / 2))
        return std::nullopt;
    return int(pixel);
}

// The ticks and labels of one ruler; across maps a tick (position, height) to its line and
// label gives where a unit's number goes.
template <class Across, class LabelAt>
RulerDrawing MakeRuler(const RulerTicks& ticks, Across across, LabelAt labelAt)
{
    RulerDrawing ruler;
    int units = 0;
    int major = 0;
    for (std::size_t index = 0; index < ticks.positions.size(); ++index) {
        ruler.ticks.push_back(across(ticks.positions[index], ticks.heights[index]));
        if (ticks.heights[index] != 100)
            continue;
        // The first unit tick lies on the layout's edge, where a label would sit on the
        // other ruler; every other unit tick is labelled after it.
        if (major % 2 == 1) {
            // With a step of 2 the unit ticks stand for 0, 2, 4 and 6, and the labels read 2 and
            // 6.
            ruler.labelPositions.push_back(labelAt(ticks.positions[index]));
            ruler.labels.push_back(QString::number(units));
        }
        // Both counters advance on unit ticks only, so the finer ticks between them must be
        // skipped before this point.
        units += ticks.step;
        ++major;
    }
    return ruler;
}

} // namespace

void CImageCompositeCtrl::RecalcRulers(int dpiX, int dpiY, bool redraw)
{
    // Cleared before any early return, so that a hidden ruler, a missing image or an unsupported
    // unit leaves no stale ticks behind.
    m_topRuler = RulerDrawing{};
    m_leftRuler = RulerDrawing{};
    if (redraw) {
        Invalidate(m_layout.topRuler);
        Invalidate(m_layout.leftRuler);
    }
    if (!m_showRulers || !m_image)
        return;
    const qyvImage::TQyvSize size = ReadSize();
    if (!HasArea(size))
        return;
    const DeviceRect& layout = m_layout.layout;
    const double width = layout.right - layout.left;
    const double height = layout.bottom - layout.top;
    RulerTicks x;
    RulerTicks y;
    switch (size.unit) {
    case qyvImage::kUnitAbstract: {
        // An abstract size has no physical unit, so the user's option decides whether one of its
        // units is ruled like a centimetre or like an inch.
        const auto ticks = GetOptions().UseMetricUnits ? RulerTicksMetric : RulerTicksInch;
        x = ticks(dpiX, width / size.first, width);
        y = ticks(dpiY, height / size.second, height);
        break;
    }
    case qyvImage::kUnitInches:
        x = RulerTicksInch(dpiX, width / size.first, width);
        y = RulerTicksInch(dpiY, height / size.second, height);
        break;
    case qyvImage::kUnitMillimetres:
        // RulerTicksMetric expects pixels per centimetre, hence the division by ten: 210
        // millimetres across 420 pixels are 21 centimetres at 20 pixels each.
        x = RulerTicksMetric(dpiX, width / (size.first / 10), width);
        y = RulerTicksMetric(dpiY, height / (size.second / 10), height);
        break;
    default:
        return;
    }
    // Labels sit as high as the font's leading allows, so that small rulers keep them inside.
    const QFontMetrics metrics(m_rulerFont);
    // A font 14 pixels high with a pixel size of 10 gives 3, by which labels move towards the
    // outer edge. The font must be sized in pixels, since Qt reports a pixel size of -1 for one
    // sized in points.
    const int leading = std::max(0, metrics.height() - m_rulerFont.pixelSize() - 1);
    const DeviceRect& top = m_layout.topRuler;
    m_topRuler = MakeRuler(
        x,
        [&](int position, int tick) {
            const int at = layout.left + position;
            // The tick grows from the ruler's inner edge outwards: in a band 16 pixels high, a
            // height of 25 percent gives 4 pixels.
            return QLine(at, top.bottom - (top.bottom - top.top) * tick / 100, at, top.bottom);
        },
        [&](int position) { return QPoint(layout.left + position + dpiX / 24, top.top - leading); });
    const DeviceRect& left = m_layout.leftRuler;
    // The label offset is subtracted here, unlike on the top ruler, because the turned text runs
    // upwards from its position. At 96 dpi it starts 4 pixels above its tick.
    m_leftRuler = MakeRuler(
        y,
        [&](int position, int tick) {
            const int at = layout.top + position;
            return QLine(left.right - (left.right - left.left) * tick / 100, at, left.right, at);
        },
        [&](int position) { return QPoint(left.left - leading, layout.top + position - dpiY / 24); });
}

void CImageCompositeCtrl::SetCutMarks(const CCutMarks& marks)
{
    m_cutMarks.m_horizontal = marks.m_horizontal;
    m_cutMarks.m_marks = marks.m_marks;
    m_cutMarks.m_unit = marks.m_unit;
    RedrawCutMarks(true);
}

void CImageCompositeCtrl::UpdateCutMarks()
{
    RedrawCutMarks(true);
}

void CImageCompositeCtrl::RedrawCutMarks(bool redraw)
{
    if (!m_image)
        return;
    // The whole view is invalidated rather than the layout, since the lines reach into the
    // margins.
    if (redraw)
        Invalidate(m_layout.view);
    // CalcCutMarks appends to these lists, so they must be emptied first or each recalculation
    // would add the old lines again.
    m_softCuts.clear();
    m_hardCuts.clear();
    m_showCutMarks = TheDesignerSettings().ShowCutMarks;
    // The size must have an area before CalcCutMarks divides by it.
    if (!m_showCutMarks || !HasArea(ReadSize()))
        return;
    if (m_cutMarks.m_horizontal)
        CalcCutMarksX();
    else
        CalcCutMarksY();
}

void CImageCompositeCtrl::CalcCutMarksX()
{
    CalcCutMarks(true);
}

void CImageCompositeCtrl::CalcCutMarksY()
{
    CalcCutMarks(false);
}

// With across set, the marks' offsets run along the width and give vertical lines; otherwise they
// run down the height and give horizontal ones.
void CImageCompositeCtrl::CalcCutMarks(bool across)
{
    const qyvImage::TQyvSize size = ReadSize();
    const DeviceRect& layout = m_layout.layout;
    const DeviceRect& view = m_layout.view;
    // The lines cross the composite and reach two thirds into the margins on either side.
    const int start = across ? layout.top + (view.top - layout.top) * 2 / 3 : layout.left + (view.left - layout.left) * 2 / 3;
    // With the layout's top at 30 and the view's at 0, the start is 30 - 20 = 10, which leaves the
    // outer third of the margin free.
    const int end = across ? layout.bottom + (view.bottom - layout.bottom) * 2 / 3
                           : layout.right + (view.right - layout.right) * 2 / 3;
    const int origin = across ? layout.left : layout.top;
    const double scale = across ? (layout.right - layout.left) / size.first : (layout.bottom - layout.top) / size.second;
    for (const CutMark& mark : m_cutMarks.m_marks) {
        // Offsets are converted to the composite's unit because scale is in pixels per that unit.
        // An offset of 2 at 100 pixels per unit lands 200 pixels from the origin; a mark without a
        // usable pixel is left out and the others still draw.
        const std::optional<int> offset
            = OffsetPixel(qyvImage::ConvertUnits(mark.offset, m_cutMarks.m_unit, size.unit), scale);
        if (!offset)
            continue;
        const int at = origin + *offset;
        (mark.hard ? m_hardCuts : m_softCuts).push_back(across ? QLine(at, start, at, end) : QLine(start, at, end, at));
    }
}

void CImageCompositeCtrl::paintEvent(QPaintEvent* event)
{
    QPainter dc(this);
    const QRect update = event->rect();
    if (m_showRulers) {
        DrawHorizontalRuler(dc, update);
        DrawVerticalRuler(dc, update);
    }
    if (m_clientEdge)
        qDrawWinPanel(&dc, ToQRect(m_layout.edge), palette(), true);
    // The rulers and the edge are painted before this clip is set; everything later is confined to
    // the view.
    dc.setClipRect(ToQRect(m_layout.view));
    for (const DeviceRect& margin : {m_layout.marginTop, m_layout.marginLeft, m_layout.marginRight, m_layout.marginBottom})
        dc.fillRect(ToQRect(margin), kMarginColour);
    if (!m_image) {
        dc.fillRect(ToQRect(m_layout.layout), kMarginColour);
        return;
    }
    // A composite that fails to draw leaves what was drawn so far; the window stays usable.
    try {
        DrawComposite(dc, update);
        if (m_rubberBandVisible && !BandRect().isEmpty()) {
            dc.save();
            // This mode inverts what is already painted and ignores the brush's colour, so the
            // band has to follow the composite.
            dc.setCompositionMode(QPainter::RasterOp_NotDestination);
            dc.fillRect(BandRect(), Qt::black);
            dc.restore();
        }
        DrawMarquee(dc);
        if (m_showCutMarks)
            DrawCutMarks(dc);
    } catch (...) {
        qCWarning(lcComposite) << "the composite cannot be painted:" << DescribeCurrentException();
    }
}

void CImageCompositeCtrl::DrawComposite(QPainter& dc, const QRect& update)
{
    const QRect layout = ToQRect(m_layout.layout);
    const QRect area = layout.intersected(update);
    if (area.isEmpty())
        return;
    CMemDC memory(&dc, area);
    QPainter& drawing = *memory.Get();
    drawing.save();
    drawing.setClipRect(area);
    drawing.setPen(QPen(kOutlineColour, 0));
    drawing.setBrush(Qt::white);
    // QPainter draws an outline one pixel wider and higher than its rectangle, so the rectangle
    // shrinks by one to keep the right and bottom lines inside the layout.
    drawing.drawRect(layout.adjusted(0, 0, -1, -1));
    {
        // The device and the wrapped painter live in their own block, so both are gone before the
        // grid uses the same painter.
        const std::unique_ptr<icm::PainterDc> screen = MakeScreenDc(&drawing);
        DisplayDevice device(screen.get());
        sRgbSourceSpace source;
        // The full layout is passed even for a small update, because it sets the scale; the clip
        // limits what is painted. On failure the white sheet stays and the grid is still drawn
        // over it.
        const HRESULT hr = device.DrawComposite(source, m_image.Get(), QRectF(layout));
        if (FAILED(hr))
            qCWarning(lcComposite) << "the composite does not draw:" << Qt::hex << hr;
    }
    if (m_showGrid)
        DrawGrid(drawing);
    drawing.restore();
    memory.Flush();
}

void CImageCompositeCtrl::DrawGrid(QPainter& dc) const
{
    // Each grid pixel turns the pixel under it to its opposite, so the marks show on any
    // colour of the design.
    static constexpr QPoint kCross[] = {{-2, -2}, {1, -2}, {-1, -1}, {0, -1}, {-1, 0}, {0, 0}, {-2, 1}, {1, 1}};
    // The eight offsets form an X of 4 by 4 pixels: a mark at (10, 10) spans 8 to 11 both ways. No
    // offset may appear twice, since inverting a pixel twice restores it.
    QVector<QPoint> pixels;
    pixels.reserve(int(m_gridMarks.main.size() * std::size(kCross) + m_gridMarks.subdivisions.size()));
    for (const QPoint& mark : m_gridMarks.main)
        for (const QPoint& offset : kCross)
            pixels.push_back(mark + offset);
    for (const QPoint& pixel : m_gridMarks.subdivisions)
        pixels.push_back(pixel);
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setCompositionMode(QPainter::RasterOp_NotDestination);
    dc.setPen(QPen(Qt::black, 0));
    dc.drawPoints(pixels.constData(), pixels.size());
    dc.restore();
}

void CImageCompositeCtrl::DrawMarquee(QPainter& dc) const
{
    const QRect marquee = MarqueeRect();
    if (m_operation != 2 || marquee.isEmpty())
        return;
    dc.save();
    dc.setCompositionMode(QPainter::RasterOp_NotDestination);
    dc.setPen(QPen(Qt::black, 0, Qt::DotLine));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(marquee);
    // Restoring matters here, as the cut marks painted next need the normal mode to come out in
    // their own colour.
    dc.restore();
}

void CImageCompositeCtrl::DrawCutMarks(QPainter& dc) const
{
    dc.save();
    dc.setBackgroundMode(Qt::TransparentMode);
    dc.setPen(QPen(kCutMarkColour, 0, Qt::DashDotLine));
    DrawLines(dc, m_softCuts);
    dc.setPen(QPen(kCutMarkColour, 0, Qt::DashLine));
    // Drawn second, so a hard cut lies on top of a soft one at the same place.
    DrawLines(dc, m_hardCuts);
    dc.restore();
}

void CImageCompositeCtrl::DrawHorizontalRuler(QPainter& dc, const QRect& update) const
{
    DrawRuler(dc, update, m_layout.topRuler, m_topRuler, false);
}

void CImageCompositeCtrl::DrawVerticalRuler(QPainter& dc, const QRect& update) const
{
    DrawRuler(dc, update, m_layout.leftRuler, m_leftRuler, true);
}

void CImageCompositeCtrl::DrawRuler(QPainter& dc, const QRect& update, const DeviceRect& band,
                                    const RulerDrawing& ruler, bool turned) const
{
    const QRect area = ToQRect(band).intersected(update);
    if (area.isEmpty())
        return;
    dc.save();
    dc.fillRect(area, palette().color(QPalette::Button));
    dc.setPen(QPen(palette().color(QPalette::Dark), 0));
    // Ticks come before the labels, whose opaque background then covers any tick behind a number.
    DrawLines(dc, ruler.ticks);
    dc.setFont(m_rulerFont);
    dc.setBackgroundMode(Qt::OpaqueMode);
    dc.setBackground(palette().color(QPalette::Button));
    const int ascent = QFontMetrics(m_rulerFont).ascent();
    for (std::size_t index = 0; index < ruler.labels.size(); ++index) {
        // Saved for each label, as translation and rotation would otherwise add up from one label
        // to the next.
        dc.save();
        dc.translate(ruler.labelPositions[index]);
        // Turned numbers read upwards, their tops towards the ruler's outer edge.
        if (turned)
            dc.rotate(-90);
        // drawText takes the baseline, so moving down by the ascent makes the stored position the
        // top of the text.
        dc.drawText(QPoint(0, ascent), ruler.labels[index]);
        dc.restore();
    }
    dc.restore();
}
