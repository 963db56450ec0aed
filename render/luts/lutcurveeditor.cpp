/*
 * Shows the curves of a lookup table on a square plot and lets the user shape them by control
 * points, kept for each curve in order of input level. SetTable reduces the curves to points, the
 * mouse handlers change the points of the current curve, and GetTable builds full curves from them
 * again. PositionOf and LevelsAt convert between levels and pixels for both painting and hit
 * tests. Changes by the mouse end in MarkEdited, which repaints and signals; loading or clearing a
 * table signals nothing.
 */
#include "render/luts/lutcurveeditor.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kLastLevel = 255;
constexpr int kMargin = 6;
// How far from a point a press still takes it, in pixels.
constexpr int kReach = 5;
constexpr int kPointHalf = 3;
// The square's side at its natural size (a pixel a level) and at its least.
constexpr int kNaturalSide = 256;
constexpr int kLeastSide = 128;

// In the order of the entries in the curve box, whose index also selects the curve in m_points.
const std::array<QColor, 4> kCurveColors = {QColor(Qt::black), QColor(200, 0, 0), QColor(0, 150, 0),
                                            QColor(0, 0, 220)};

// Output equals input: the two end points alone, joined by the diagonal.
LutCurvePoints IdentityPoints()
{
    return {QPoint(0, 0), QPoint(kLastLevel, kLastLevel)};
}

} // namespace

CLutCurveEditor::CLutCurveEditor(QWidget* parent)
    : QWidget(parent)
    , m_curveBox(new QComboBox(this))
{
    for (const char* name : {"RGB", "Red", "Green", "Blue"})
        m_curveBox->addItem(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_curveBox, 0, Qt::AlignLeft);
    column->addStretch(1);
    m_points.fill(IdentityPoints());
    // Connected last, because adding the first entry already moves the box's index from -1 to 0.
    connect(m_curveBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLutCurveEditor::SetCurrentCurve);
}

void CLutCurveEditor::SetTable(const qyvImage::LutObject& table)
{
    for (std::size_t k = 0; k < m_points.size(); ++k)
        m_points[k] = PointsOfCurve(table.GetCurves()[k]);
    m_mode = table.GetMode();
    m_hasTable = true;
    m_modified = false;
    m_dragged = -1;
    SetCurrentCurve(0);
    update();
}

// The mode cannot be edited here; it is carried over from the table last set.
qyvImage::LutObject CLutCurveEditor::GetTable() const
{
    qyvImage::LutObject::Curves curves;
    for (std::size_t k = 0; k < m_points.size(); ++k)
        curves[k] = CurveOfPoints(m_points[k]);
    qyvImage::LutObject table(curves);
    table.SetMode(m_mode);
    return table;
}

void CLutCurveEditor::Clear()
{
    m_points.fill(IdentityPoints());
    // Without a table the presses go to the base class and painting stops after the grid and
    // frame.
    m_hasTable = false;
    m_modified = false;
    m_dragged = -1;
    update();
}

void CLutCurveEditor::SetCurrentCurve(int curve)
{
    if (curve < 0 || curve >= int(m_points.size()))
        return;
    m_curve = curve;
    m_dragged = -1;
    // Setting the box's index calls this method again through the signal; that inner call finds
    // the index equal and goes no further.
    if (m_curveBox->currentIndex() != curve)
        m_curveBox->setCurrentIndex(curve);
    update();
}

// The largest square that fits below the curve box, with side 0 when there is no room. It is
// worked out afresh at each call, so it follows every resize.
QRect CLutCurveEditor::PlotRect() const
{
    const int top = m_curveBox->geometry().bottom() + kMargin;
    const int side = std::max(0, std::min(width() - 2 * kMargin, height() - top - kMargin));
    return QRect(kMargin, top, side, side);
}

// The level axis points up and the pixel axis down, hence the subtraction from the bottom. On a
// square of 128 pixels, level 128 lands at offset (128 * 127 + 127) / 255 = 64, which LevelsAt
// reads back as 129: below a pixel a level, neighbouring levels share pixels.
QPoint CLutCurveEditor::PositionOf(const QPoint& levels) const
{
    const QRect plot = PlotRect();
    const int span = std::max(1, plot.width() - 1);
    // Rounded both ways, so that on a square of a pixel a level or more each level's pixel
    // leads back to that level.
    const auto offset = [span](int level) { return (level * span + kLastLevel / 2) / kLastLevel; };
    return QPoint(plot.left() + offset(levels.x()), plot.bottom() - offset(levels.y()));
}

// Positions outside the plot give the nearest edge level, so a drag may leave the square. The span
// is at least 1, which keeps the division valid on an empty plot.
QPoint CLutCurveEditor::LevelsAt(const QPoint& position) const
{
    const QRect plot = PlotRect();
    const int span = std::max(1, plot.width() - 1);
    const auto level = [span](int offset) { return std::clamp((offset * kLastLevel + span / 2) / span, 0, kLastLevel); };
    return QPoint(level(std::max(0, position.x() - plot.left())), level(std::max(0, plot.bottom() - position.y())));
}

int CLutCurveEditor::PointAt(const QPoint& position) const
{
    const LutCurvePoints& points = m_points[std::size_t(m_curve)];
    int nearest = -1;
    // One more than the reach, as the comparison is strict: a point 5 pixels away is taken, one 6
    // away is not. Of two equally near points the one with the lower index wins.
    int nearestDistance = kReach + 1;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const QPoint offset = PositionOf(points[k]) - position;
        const int distance = std::max(std::abs(offset.x()), std::abs(offset.y()));
        if (distance < nearestDistance) {
            nearest = int(k);
            nearestDistance = distance;
        }
    }
    return nearest;
}

void CLutCurveEditor::MarkEdited()
{
    // Set before the signal, so that a slot connected to it already finds the editor modified.
    m_modified = true;
    update();
    emit edited();
}

void CLutCurveEditor::mousePressEvent(QMouseEvent* event)
{
    // The plot is widened by the reach, so that an end point in a corner can also be taken from
    // just outside.
    if (!m_hasTable || !PlotRect().adjusted(-kReach, -kReach, kReach, kReach).contains(event->pos())) {
        QWidget::mousePressEvent(event);
        return;
    }
    LutCurvePoints& points = m_points[std::size_t(m_curve)];
    const int hit = PointAt(event->pos());
    if (event->button() == Qt::RightButton) {
        // The end points hold the curve's ends; only the points between them go.
        if (hit > 0 && hit + 1 < int(points.size())) {
            points.erase(points.begin() + hit);
            MarkEdited();
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_dragged = hit;
    // A point taken moves only once the pointer does: a click alone changes nothing, not even
    // by the few levels between the point and where the click fell.
    if (m_dragged >= 0) {
        update();
        return;
    }
    const QPoint levels = LevelsAt(event->pos());
    // Finds the first point to the right of the press. With points at 0, 100 and 255, a press at
    // 60 inserts at index 1, while one at 100 finds index 2 and takes the point before it. With
    // ends at 0 and 255, no press can insert outside them.
    const auto after = std::upper_bound(points.begin(), points.end(), levels.x(),
                                        [](int x, const QPoint& point) { return x < point.x(); });
    // A press straight above or below a point takes that point rather than adding a twin.
    if (after != points.begin() && (after - 1)->x() == levels.x()) {
        m_dragged = int(after - points.begin()) - 1;
        // Brings the point to the height of the press; this signals an edit only if the height
        // differs.
        MoveDragged(event->pos());
        return;
    }
    // Inserting may move the points: the index is taken from what insert returns.
    const auto inserted = points.insert(after, levels);
    m_dragged = int(inserted - points.begin());
    MoveDragged(event->pos());
    // Needed here because the new point already lies at the press, so MoveDragged sees no change
    // and signals nothing.
    MarkEdited();
}

void CLutCurveEditor::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragged >= 0 && (event->buttons() & Qt::LeftButton))
        MoveDragged(event->pos());
}

void CLutCurveEditor::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragged = -1;
}

// End points move only up and down, so the curve keeps its whole input range. An inner point
// between neighbours at 40 and 60 is held to 41 to 59, so no two points come to share an input
// level.
void CLutCurveEditor::MoveDragged(const QPoint& position)
{
    LutCurvePoints& points = m_points[std::size_t(m_curve)];
    const QPoint levels = LevelsAt(position);
    QPoint& point = points[std::size_t(m_dragged)];
    const int last = int(points.size()) - 1;
    int x = point.x();
    // Inner points keep between their neighbours, so that the order by input level holds.
    if (m_dragged > 0 && m_dragged < last)
        x = std::clamp(levels.x(), points[std::size_t(m_dragged - 1)].x() + 1, points[std::size_t(m_dragged + 1)].x() - 1);
    const QPoint moved(x, levels.y());
    // Pointer moves within the same level neither repaint nor signal.
    if (moved == point)
        return;
    point = moved;
    MarkEdited();
}

QSize CLutCurveEditor::sizeHint() const
{
    // With a box 24 pixels high at the top, the plot starts at 29 and the height leaves 298 - 29 -
    // 6 = 263, so the width decides and the side is exactly 256.
    return QSize(kNaturalSide + 2 * kMargin, m_curveBox->sizeHint().height() + kNaturalSide + 3 * kMargin);
}

QSize CLutCurveEditor::minimumSizeHint() const
{
    return QSize(kLeastSide + 2 * kMargin, m_curveBox->sizeHint().height() + kLeastSide + 3 * kMargin);
}

void CLutCurveEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect plot = PlotRect();
    const bool enabled = isEnabled();
    painter.fillRect(plot, enabled ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
    painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    for (int quarter = 1; quarter < 4; ++quarter) {
        // Grid lines at levels 64, 128 and 192.
        const int level = quarter * 64;
        painter.drawLine(PositionOf(QPoint(level, 0)), PositionOf(QPoint(level, kLastLevel)));
        painter.drawLine(PositionOf(QPoint(0, level)), PositionOf(QPoint(kLastLevel, level)));
    }
    painter.drawLine(PositionOf(QPoint(0, 0)), PositionOf(QPoint(kLastLevel, kLastLevel)));
    painter.setPen(palette().color(QPalette::Dark));
    // Shrunk by one because drawRect with a one-pixel pen reaches one pixel beyond the rectangle
    // to the right and below.
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
    if (!m_hasTable)
        return;

    painter.setRenderHint(QPainter::Antialiasing);
    const auto drawCurve = [&](int curve, const QColor& color, qreal width) {
        // Drawn from the same full curve that GetTable builds, level by level, so the plot shows
        // the values the table will hold and not just lines between the points.
        const qyvImage::LutObject::Curve levels = CurveOfPoints(m_points[std::size_t(curve)]);
        QPainterPath path(PositionOf(QPoint(0, levels[0])));
        for (int x = 1; x <= kLastLevel; ++x)
            path.lineTo(PositionOf(QPoint(x, levels[std::size_t(x)])));
        painter.setPen(QPen(color, width));
        painter.drawPath(path);
    };
    // The other curves are painted first and faintly, so that the current one lies on top.
    for (int curve = 0; curve < int(m_points.size()); ++curve)
        if (curve != m_curve) {
            QColor faint = kCurveColors[std::size_t(curve)];
            faint.setAlpha(60);
            drawCurve(curve, faint, 1);
        }
    const QColor front = enabled ? kCurveColors[std::size_t(m_curve)] : palette().color(QPalette::Disabled, QPalette::Text);
    drawCurve(m_curve, front, 1.5);
    // Switched off again so that the square marks get sharp edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const LutCurvePoints& points = m_points[std::size_t(m_curve)];
    for (std::size_t k = 0; k < points.size(); ++k) {
        const QPoint at = PositionOf(points[k]);
        // A square of 2 * 3 + 1 = 7 pixels with the point in its middle.
        const QRect mark(at.x() - kPointHalf, at.y() - kPointHalf, 2 * kPointHalf + 1, 2 * kPointHalf + 1);
        painter.fillRect(mark, int(k) == m_dragged ? front : palette().color(QPalette::Base));
        painter.setPen(front);
        painter.drawRect(mark.adjusted(0, 0, -1, -1));
    }
}
