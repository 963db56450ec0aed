#include "shell/controls/dragframe.h"

#include <QEvent>
#include <QPainter>
#include <QPoint>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

using LINE = CDragFrame::LINE;

int Right(const QRect& rect)
{
    return rect.x() + rect.width();
}

int Bottom(const QRect& rect)
{
    return rect.y() + rect.height();
}

QRect RectFromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

bool IsRectEmpty(const QRect& rect)
{
    return rect.width() <= 0 || rect.height() <= 0;
}

bool Contains(const QRect& outer, const QRect& inner)
{
    return inner.left() >= outer.left() && inner.top() >= outer.top() && Right(inner) <= Right(outer) &&
        Bottom(inner) <= Bottom(outer);
}

// The two kinds of segments seen alike: a place across (the row of a horizontal segment, the
// column of a vertical one) and a span along it; and which edges of a rectangle lie on a place.
struct Horizontal {
    static int Place(const LINE& line) { return line.y1; }
    static int From(const LINE& line) { return line.x1; }
    static int To(const LINE& line) { return line.x2; }
    static void SetSpan(LINE& line, int a, int b)
    {
        line.x1 = a;
        line.x2 = b;
    }
    static LINE Make(int place, int a, int b) { return LINE{a, place, b, place}; }
    static bool HasEdgeOn(const QRect& rect, int place) { return place == rect.top() || place == Bottom(rect) - 1; }
    static int SpanFrom(const QRect& rect) { return rect.left(); }
    static int SpanTo(const QRect& rect) { return Right(rect); }
};

struct Vertical {
    static int Place(const LINE& line) { return line.x1; }
    static int From(const LINE& line) { return line.y1; }
    static int To(const LINE& line) { return line.y2; }
    static void SetSpan(LINE& line, int a, int b)
    {
        line.y1 = a;
        line.y2 = b;
    }
    static LINE Make(int place, int a, int b) { return LINE{place, a, place, b}; }
    static bool HasEdgeOn(const QRect& rect, int place) { return place == rect.left() || place == Right(rect) - 1; }
    static int SpanFrom(const QRect& rect) { return rect.top(); }
    static int SpanTo(const QRect& rect) { return Bottom(rect); }
};

// The index range of one place's segments within lines[begin, end), which is sorted by place.
template <class Axis>
std::pair<std::size_t, std::size_t> PlaceRange(const std::vector<LINE>& lines, std::size_t begin, std::size_t end, int place)
{
    const auto first = std::lower_bound(lines.begin() + begin, lines.begin() + end, place,
        [](const LINE& line, int value) { return Axis::Place(line) < value; });
    const auto last = std::upper_bound(first, lines.begin() + end, place,
        [](int value, const LINE& line) { return value < Axis::Place(line); });
    return {static_cast<std::size_t>(first - lines.begin()), static_cast<std::size_t>(last - lines.begin())};
}

// Adds the span a to b to one place's segments, which lie at lines[first, last) sorted by
// start: the first segment it overlaps or touches takes it in, together with every following
// one that the grown segment reaches; else it goes in before the first segment starting after
// a. Returns the change in the number of segments.
template <class Axis>
std::ptrdiff_t MergeSpan(std::vector<LINE>& lines, std::size_t first, std::size_t last, int place, int a, int b)
{
    for (std::size_t k = first; k < last; ++k) {
        LINE& line = lines[k];
        if (b >= Axis::From(line) && Axis::To(line) >= a) {
            const int from = std::min(a, Axis::From(line));
            int to = std::max(b, Axis::To(line));
            std::size_t end = k + 1;
            for (; end < last && Axis::From(lines[end]) <= to; ++end)
                to = std::max(to, Axis::To(lines[end]));
            Axis::SetSpan(line, from, to);
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k + 1), lines.begin() + static_cast<std::ptrdiff_t>(end));
            return -static_cast<std::ptrdiff_t>(end - k - 1);
        }
    }
    std::size_t at = first;
    while (at < last && Axis::From(lines[at]) <= a)
        ++at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Axis::Make(place, a, b));
    return 1;
}

// Makes one place's segments at lines[begin, end) exactly the merged edges that the outer box
// and the boxes have on it. Returns the change in the number of segments.
template <class Axis>
std::ptrdiff_t RebuildPlace(std::vector<LINE>& lines, std::size_t begin, std::size_t end, int place, const QRect& unionRect,
    const std::vector<QRect>& rects)
{
    std::vector<LINE> wanted;
    const auto add = [&](const QRect& rect) {
        if (Axis::HasEdgeOn(rect, place))
            MergeSpan<Axis>(wanted, 0, wanted.size(), place, Axis::SpanFrom(rect), Axis::SpanTo(rect));
    };
    if (!IsRectEmpty(unionRect))
        add(unionRect);
    for (const QRect& rect : rects)
        add(rect);
    const auto [first, last] = PlaceRange<Axis>(lines, begin, end, place);
    const auto at = lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.begin() + static_cast<std::ptrdiff_t>(last));
    lines.insert(at, wanted.begin(), wanted.end());
    return static_cast<std::ptrdiff_t>(wanted.size()) - static_cast<std::ptrdiff_t>(last - first);
}

void Invert(QPainter& dc, const QRect& area)
{
    dc.fillRect(area, Qt::black);
}

// Paints segments and handle squares with every pixel they cover inverted once: a pixel that
// two segments cross is inverted twice, as drawing each segment in inverting mode does.
void PaintOutline(QPainter& dc, const std::vector<LINE>& lines, const std::array<QRect, 8>& handles, int mode)
{
    dc.save();
    dc.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const LINE& line : lines) {
        if (line.y1 == line.y2)
            Invert(dc, RectFromEdges(line.x1, line.y1, line.x2, line.y1 + 1));
        else
            Invert(dc, RectFromEdges(line.x1, line.y1, line.x1 + 1, line.y2));
    }
    for (const QRect& square : handles) {
        if (mode == CDragFrame::kInvertedHandles) {
            Invert(dc, square);
        } else if (mode == CDragFrame::kOutlinedHandles && !IsRectEmpty(square)) {
            // The outline of the square, each pixel once.
            const int l = square.left(), t = square.top(), r = Right(square), b = Bottom(square);
            Invert(dc, RectFromEdges(l, t, r, t + 1));
            if (b - 1 > t)
                Invert(dc, RectFromEdges(l, b - 1, r, b));
            Invert(dc, RectFromEdges(l, t + 1, l + 1, b - 1));
            if (r - 1 > l)
                Invert(dc, RectFromEdges(r - 1, t + 1, r, b - 1));
        }
    }
    dc.restore();
}

// The frame as it was shown: a child laid over the whole window that takes no input and
// paints only the outline, inverting the window's pixels below it.
class DragFrameOverlay : public QWidget {
public:
    DragFrameOverlay(QWidget* window, std::vector<LINE> lines, const std::array<QRect, 8>& handles, int mode)
        : QWidget(window)
        , m_lines(std::move(lines))
        , m_handles(handles)
        , m_mode(mode)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
        window->installEventFilter(this);
        raise();
        show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter dc(this);
        PaintOutline(dc, m_lines, m_handles, m_mode);
    }

private:
    const std::vector<LINE> m_lines;
    const std::array<QRect, 8> m_handles;
    const int m_mode;
};

// The index of the third of a span of size cells from start that holds v.
int ThirdOf(int v, int start, int size)
{
    const int third = size / 3;
    const int rest = size % 3;
    if (v < start + third + (rest == 2 ? 1 : 0))
        return 0;
    if (v < start + 2 * third + (rest > 0 ? 1 : 0))
        return 1;
    return 2;
}

} // namespace

CDragFrame::CDragFrame(int mode)
    : m_mode(mode)
{
}

CDragFrame::~CDragFrame()
{
    delete m_overlay.data();
}

void CDragFrame::AddHorzLine(int y, int a, int b)
{
    const auto [first, last] = PlaceRange<Horizontal>(m_lines, 0, static_cast<std::size_t>(m_horzCount), y);
    m_horzCount += static_cast<int>(MergeSpan<Horizontal>(m_lines, first, last, y, a, b));
}

void CDragFrame::AddVertLine(int x, int a, int b)
{
    const auto [first, last] = PlaceRange<Vertical>(m_lines, static_cast<std::size_t>(m_horzCount), m_lines.size(), x);
    MergeSpan<Vertical>(m_lines, first, last, x, a, b);
}

void CDragFrame::RebuildRow(int y)
{
    m_horzCount += static_cast<int>(
        RebuildPlace<Horizontal>(m_lines, 0, static_cast<std::size_t>(m_horzCount), y, m_union, m_rects));
}

void CDragFrame::RebuildColumn(int x)
{
    RebuildPlace<Vertical>(m_lines, static_cast<std::size_t>(m_horzCount), m_lines.size(), x, m_union, m_rects);
}

void CDragFrame::UpdateHandles()
{
    const int l = m_union.left(), t = m_union.top(), r = Right(m_union), b = Bottom(m_union);
    const int mx = (l + r) / 2;
    const int my = (t + b) / 2;
    m_handles = {
        RectFromEdges(l - 3, t - 3, l + 4, t + 4),
        RectFromEdges(mx - 3, t - 3, mx + 4, t + 4),
        RectFromEdges(r - 4, t - 3, r + 3, t + 4),
        RectFromEdges(r - 4, my - 3, r + 3, my + 4),
        RectFromEdges(r - 4, b - 4, r + 3, b + 3),
        RectFromEdges(mx - 3, b - 4, mx + 4, b + 3),
        RectFromEdges(l - 3, b - 4, l + 4, b + 3),
        RectFromEdges(l - 3, my - 3, l + 4, my + 4),
    };
    m_centre = RectFromEdges(mx - 3, my - 3, mx + 4, my + 4);
}

template <class RowDone, class ColumnDone>
void CDragFrame::AddEdgesExcept(const QRect& rect, RowDone rowDone, ColumnDone columnDone)
{
    const int l = rect.left(), t = rect.top(), r = Right(rect), b = Bottom(rect);
    if (!rowDone(t))
        AddHorzLine(t, l, r);
    if (!rowDone(b - 1))
        AddHorzLine(b - 1, l, r);
    if (!columnDone(l))
        AddVertLine(l, t, b);
    if (!columnDone(r - 1))
        AddVertLine(r - 1, t, b);
}

void CDragFrame::AddRect(const QRect& rect)
{
    if (IsRectEmpty(rect))
        return;
    m_rects.push_back(rect);
    const auto none = [](int) { return false; };
    if (IsRectEmpty(m_union)) {
        m_union = rect;
        UpdateHandles();
        AddEdgesExcept(rect, none, none);
    } else if (Contains(m_union, rect)) {
        AddEdgesExcept(rect, none, none);
    } else {
        const int l = m_union.left(), t = m_union.top(), r = Right(m_union), b = Bottom(m_union);
        m_union = m_union.united(rect);
        UpdateHandles();
        // The old outer edges go or stay with what still lies on them; the rows and columns
        // rebuilt hold every edge that belongs there, so the new edges skip them.
        RebuildRow(t);
        RebuildRow(b - 1);
        RebuildColumn(l);
        RebuildColumn(r - 1);
        const auto rowDone = [t, b](int y) { return y == t || y == b - 1; };
        const auto columnDone = [l, r](int x) { return x == l || x == r - 1; };
        AddEdgesExcept(m_union, rowDone, columnDone);
        AddEdgesExcept(rect, rowDone, columnDone);
    }
}

void CDragFrame::RemoveRect(const QRect& rect)
{
    if (m_rects.empty())
        return;
    if (m_rects.size() == 1) {
        if (m_rects.front() == rect)
            Reset();
        return;
    }
    const int l = m_union.left(), t = m_union.top(), r = Right(m_union), b = Bottom(m_union);
    const int rl = rect.left(), rt = rect.top(), rr = Right(rect), rb = Bottom(rect);
    const auto found = std::find(m_rects.begin(), m_rects.end(), rect);
    if (rl != l && rt != t && rr != r && rb != b) {
        // Inside the outer box: only the box's own rows and columns change.
        if (found == m_rects.end())
            return;
        m_rects.erase(found);
        RebuildRow(rt);
        RebuildRow(rb - 1);
        RebuildColumn(rl);
        RebuildColumn(rr - 1);
        return;
    }
    if (found != m_rects.end())
        m_rects.erase(found);
    m_union = QRect();
    for (const QRect& each : m_rects)
        m_union = IsRectEmpty(m_union) ? each : m_union.united(each);
    UpdateHandles();
    RebuildRow(t);
    RebuildRow(b - 1);
    RebuildColumn(l);
    RebuildColumn(r - 1);
    if (rt != t && rt != b - 1)
        RebuildRow(rt);
    if (rb - 1 != t && rb - 1 != b - 1)
        RebuildRow(rb - 1);
    if (rl != l && rl != r - 1)
        RebuildColumn(rl);
    if (rr - 1 != l && rr - 1 != r - 1)
        RebuildColumn(rr - 1);
    const auto rowDone = [=](int y) { return y == t || y == b - 1 || y == rt || y == rb - 1; };
    const auto columnDone = [=](int x) { return x == l || x == r - 1 || x == rl || x == rr - 1; };
    AddEdgesExcept(m_union, rowDone, columnDone);
}

void CDragFrame::Reset()
{
    m_union = QRect();
    m_handles.fill(QRect());
    m_centre = QRect();
    m_rects.clear();
    m_lines.clear();
    m_horzCount = 0;
}

void CDragFrame::Draw(QWidget* window)
{
    const bool shownHere = m_overlay && m_overlay->parentWidget() == window;
    delete m_overlay.data();
    if (!shownHere && window)
        m_overlay = new DragFrameOverlay(window, m_lines, m_handles, m_mode);
}

void CDragFrame::Draw(QPainter& dc) const
{
    PaintOutline(dc, m_lines, m_handles, m_mode);
}

int CDragFrame::HitTest(const QPoint& point) const
{
    for (std::size_t i = 0; i < m_handles.size(); ++i) {
        if (RectContainsPoint(m_handles[i], point))
            return static_cast<int>(i) + 1;
    }
    return RectContainsPoint(m_centre, point) ? 9 : 0;
}

QPoint RectHandlePoint(const QRect& rect, int handle)
{
    const int l = rect.left(), t = rect.top(), r = Right(rect), b = Bottom(rect);
    const int mx = (l + r) / 2;
    const int my = (t + b) / 2;
    switch (handle) {
    case 1: return QPoint(l, t);
    case 2: return QPoint(mx, t);
    case 3: return QPoint(r, t);
    case 4: return QPoint(r, my);
    case 5: return QPoint(r, b);
    case 6: return QPoint(mx, b);
    case 7: return QPoint(l, b);
    case 8: return QPoint(l, my);
    case 9: return QPoint(mx, my);
    default: return QPoint(0, 0);
    }
}

int RectHitZone(const QRect& rect, const QPoint& point)
{
    static constexpr int zones[3][3] = {{1, 2, 3}, {8, 9, 4}, {7, 6, 5}};
    const int column = ThirdOf(point.x(), rect.left(), rect.width());
    const int row = ThirdOf(point.y(), rect.top(), rect.height());
    return zones[row][column];
}

bool RectContainsPoint(const QRect& rect, const QPoint& point)
{
    return point.x() >= rect.left() && point.x() < Right(rect) && point.y() >= rect.top() && point.y() < Bottom(rect);
}
