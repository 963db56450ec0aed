#pragma once

#include <QPointer>
#include <QRect>

#include <array>
#include <vector>

class QPainter;
class QPoint;
class QWidget;

// The rubber outline an editing view shows around a selection of several objects: one box per
// object, the box around all of them with eight handles for resizing, and a centre zone for
// moving. It is shown by drawing it once and hidden by drawing it again with the same content,
// so the owner hides it before changing the boxes or the mode and shows it again afterwards.
//
// Rectangles here span left <= x < left + width and top <= y < top + height: "right" and
// "bottom" below are the first column and row outside.
//
// The outline is kept as merged horizontal and vertical segments rather than as boxes, so
// that an edge two boxes share, or a box shares with the outer box, is drawn once: painted
// twice in inverting mode it would vanish.
class CDragFrame {
public:
    // A segment from (x1, y1) to (x2, y2); the end point is not part of it. A horizontal
    // segment on row y from a to b is (a, y), (b, y); a vertical one on column x is (x, a),
    // (x, b).
    struct LINE {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;

        bool operator==(const LINE&) const = default;
    };

    // Handle styles.
    static constexpr int kInvertedHandles = 1;
    static constexpr int kOutlinedHandles = 2;

    // An empty frame; mode 1 draws the handles as inverted squares, 2 as square outlines,
    // any other value draws no handles.
    explicit CDragFrame(int mode);
    ~CDragFrame();
    CDragFrame(const CDragFrame&) = delete;
    CDragFrame& operator=(const CDragFrame&) = delete;

    // Adds a box; an empty one is ignored, the same box may be added more than once.
    void AddRect(const QRect& rect);
    // Removes the first box equal to rect.
    void RemoveRect(const QRect& rect);
    void Reset();

    // Shows the frame over the window, or takes it away when it is shown there: an overlay
    // that inverts what lies below it stands in for drawing on the window in inverting mode,
    // and it keeps the outline it was shown with until it is taken away. It stays through
    // the window's own repaints, so the window does not draw it again after painting.
    void Draw(QWidget* window);
    // Paints the outline and the handles onto dc, inverting the pixels they cover.
    void Draw(QPainter& dc) const;

    // The handle 1 to 8 (clockwise from the top left of the outer box) or the centre 9 whose
    // square holds the point, trying 1 to 9 in turn; 0 for none.
    int HitTest(const QPoint& point) const;

    // The box around every box; empty when the frame is.
    const QRect& GetUnion() const { return m_union; }
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }

    // The outline: every horizontal segment, by row and then by start, then every vertical
    // one, by column and then by start.
    const std::vector<LINE>& GetLines() const { return m_lines; }
    // The number of horizontal segments, the index of the first vertical one.
    int GetHorzCount() const { return m_horzCount; }

private:
    void AddHorzLine(int y, int a, int b);
    void AddVertLine(int x, int a, int b);
    void RebuildRow(int y);
    void RebuildColumn(int x);
    void UpdateHandles();
    // Adds the edges of rect whose row (column) the test does not name as done.
    template <class RowDone, class ColumnDone>
    void AddEdgesExcept(const QRect& rect, RowDone rowDone, ColumnDone columnDone);

    QRect m_union;
    int m_mode;
    std::array<QRect, 8> m_handles;
    QRect m_centre;
    std::vector<QRect> m_rects;
    std::vector<LINE> m_lines;
    int m_horzCount = 0;
    QPointer<QWidget> m_overlay; // the frame while it is shown over a window
};

// The point of handle 1 to 9 of a rectangle: the corners and edge middles clockwise from the
// top left, then the centre; right and bottom as they stand. (0, 0) for any other number.
QPoint RectHandlePoint(const QRect& rect, int handle);
// Which handle a point is nearest to, found by cutting the rectangle into a 3 x 3 grid. The
// numbers run clockwise from the top-left corner (1 2 3 / 8 9 4 / 7 6 5, 9 the middle).
// There is no bounds check on purpose: a point that wanders outside still lands on the
// closest edge zone.
int RectHitZone(const QRect& rect, const QPoint& point);
bool RectContainsPoint(const QRect& rect, const QPoint& point);
