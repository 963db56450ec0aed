// Where cells are: origins and rectangles, hit tests, the top-left and visible cells, and
// scrolling by whole rows and columns. Every look-up goes through the row and column axes,
// whose running totals keep it independent of the number of rows.
#include "shell/controls/gridctrl.h"

#include "shell/controls/dialogunits.h"
#include "shell/controls/titletip.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

int CGridCtrl::ClientWidth() const
{
    // The viewport leaves out the frame and any visible scroll bars, so this width shrinks when a
    // vertical bar appears.
    return viewport()->width();
}

int CGridCtrl::ClientHeight() const
{
    return viewport()->height();
}

// The first non-fixed index shown for a scroll position: the index after the one whose end
// reaches the position (never beyond the last), then past indexes of size 0.
int CGridCtrl::TopLeftIndex(const GridAxis& axis, int fixed, int position) const
{
    const int count = axis.Count();
    // Without ordinary rows or columns the result is fixed itself, which is then no valid index.
    // Callers must check it against the count before they read a cell.
    if (count <= fixed)
        return fixed;
    int index = fixed;
    // A position inside an index rounds up to the next one. With fixed 1 and ordinary sizes of 30,
    // position 0 gives index 1, positions 1 to 30 give 2, and 31 to 60 give 3. What is shown
    // therefore starts with a whole row or column.
    if (position > 0) {
        const int reached = axis.FirstEndingAfter(fixed, axis.Offset(fixed) + position - 1);
        index = std::min(reached + 1, count - 1);
    }
    // The last index is returned even if its size is 0, so the loop stays inside the axis.
    while (index < count - 1 && axis.Size(index) == 0)
        ++index;
    return index;
}

CGridCtrl::CellId CGridCtrl::GetTopLeftNonFixedCell() const
{
    // The cell is worked out from the scroll bars on each call and not stored, so it is up to date
    // as soon as a position has been set.
    return CellId(TopLeftIndex(m_rowHeights, m_fixedRows, GetScrollPos(SB_VERT)),
                  TopLeftIndex(m_columnWidths, m_fixedColumns, GetScrollPos(SB_HORZ)));
}

bool CGridCtrl::GetCellOrigin(int row, int column, QPoint* origin) const
{
    if (!IsValidCell(row, column))
        return false;
    const CellId topLeft = GetTopLeftNonFixedCell();
    // Cells scrolled off at the top or left have no origin. Those beyond the right or bottom still
    // get one, outside the client area, so success does not mean that the cell is in view.
    if ((column >= m_fixedColumns && column < topLeft.col) || (row >= m_fixedRows && row < topLeft.row))
        return false;
    // Fixed columns stay put. The others are measured from the top-left column, with the column
    // itself left out of the sum: with 40 pixels of fixed columns, top-left column 3, and columns
    // 3 and 4 of 50 and 60, column 5 starts at 150.
    const int x = column < m_fixedColumns
        ? m_columnWidths.Offset(column)
        : GetFixedColumnWidth() + m_columnWidths.Sum(topLeft.col, column);
    const int y = row < m_fixedRows ? m_rowHeights.Offset(row) : GetFixedRowHeight() + m_rowHeights.Sum(topLeft.row, row);
    if (origin)
        *origin = QPoint(x, y);
    return true;
}

bool CGridCtrl::GetCellRect(int row, int column, QRect* rect) const
{
    QPoint origin;
    if (!GetCellOrigin(row, column, &origin))
        return false;
    if (rect)
        *rect = QRect(origin, QSize(m_columnWidths.Size(column), m_rowHeights.Size(row)));
    return true;
}

bool CGridCtrl::GetTextRect(int row, int column, QRect* rect) const
{
    QRect cellRect;
    if (!GetCellRect(row, column, &cellRect))
        return false;
    // The text starts after the margin and, if the index names an image in the list, after that
    // image's width.
    int left = CellMargin;
    const CGridCell* cell = GetCell(row, column);
    if (cell->image >= 0 && cell->image < m_images.size())
        left += m_images.at(cell->image).width();
    cellRect.setLeft(cellRect.left() + left);
    if (rect)
        *rect = cellRect;
    return true;
}

// The index covering a client coordinate on one axis, or -1. With zeroSizeCapture an
// index of size 0 just left of the coordinate is taken when no later index holds it, so
// that the divider of a hidden last column can still be reached.
int CGridCtrl::HitIndex(const GridAxis& axis, int fixed, int topLeft, int coordinate, bool allowFixed,
                        bool zeroSizeCapture) const
{
    if (coordinate < 0)
        return -1;
    const int fixedSize = axis.Offset(fixed);
    // The fixed part does not scroll, so here the client coordinate is already the offset on the
    // axis.
    if (coordinate < fixedSize)
        return allowFixed ? axis.FirstEndingAfter(0, coordinate) : -1;
    const int count = axis.Count();
    // This turns the client coordinate into an offset on the axis. With a fixed size of 40 and the
    // top-left index starting at 240, coordinate 55 becomes 255.
    const int offset = coordinate - fixedSize + axis.Offset(topLeft);
    // An index of size 0 ends where it starts and so does not cover a coordinate; the search
    // passes over it to the next one with a size.
    const int index = axis.FirstEndingAfter(topLeft, offset);
    if (index < count)
        return index;
    if (zeroSizeCapture) {
        // This is reached only past the end of the last index. The search goes back by
        // ResizeCaptureRange and takes the first hidden index that starts from there on.
        for (int candidate = axis.FirstStartingAtOrAfter(topLeft, offset - ResizeCaptureRange); candidate < count;
             ++candidate) {
            if (axis.Size(candidate) == 0)
                return candidate;
        }
    }
    return -1;
}

CGridCtrl::CellId CGridCtrl::GetCellFromPoint(const QPoint& point, bool allowFixed) const
{
    const CellId topLeft = GetTopLeftNonFixedCell();
    // Row and column are found separately, so a point below the last row can give row -1 with a
    // valid column. Callers must check both.
    return CellId(HitIndex(m_rowHeights, m_fixedRows, topLeft.row, point.y(), allowFixed, false),
                  HitIndex(m_columnWidths, m_fixedColumns, topLeft.col, point.x(), allowFixed, true));
}

CGridCtrl::CellRange CGridCtrl::GetVisibleNonFixedCellRange(QRect* rect) const
{
    const CellId topLeft = GetTopLeftNonFixedCell();
    const int fixedHeight = GetFixedRowHeight();
    const int fixedWidth = GetFixedColumnWidth();
    // Rows whose top edge lies above the client bottom, columns whose left edge lies left
    // of the client right.
    const int endRow = m_rowHeights.FirstStartingAtOrAfter(
        topLeft.row, ClientHeight() - fixedHeight + m_rowHeights.Offset(topLeft.row));
    const int endColumn = m_columnWidths.FirstStartingAtOrAfter(
        topLeft.col, ClientWidth() - fixedWidth + m_columnWidths.Offset(topLeft.col));
    // The end is exclusive and is cut to the count. If there are no ordinary rows, maxRow comes
    // out below the top row, which callers see as an empty range.
    const int maxRow = std::min(endRow, GetRowCount(true)) - 1;
    const int maxColumn = std::min(endColumn, GetColumnCount()) - 1;
    if (rect) {
        // The std::max keeps the sum from running backwards on an empty range; the rectangle then
        // covers the fixed part only. It starts at (0, 0) and is cut to the client area.
        const int bottom = fixedHeight + m_rowHeights.Sum(topLeft.row, std::max(maxRow + 1, topLeft.row));
        const int right = fixedWidth + m_columnWidths.Sum(topLeft.col, std::max(maxColumn + 1, topLeft.col));
        *rect = QRect(0, 0, std::min(right, ClientWidth()), std::min(bottom, ClientHeight()));
    }
    return CellRange(topLeft.row, topLeft.col, maxRow, maxColumn);
}

int CGridCtrl::VisibleTolerance() const
{
    // This is how many pixels of a cell may be hidden at the bottom while it still counts as
    // visible. A default row height of 20 allows 4; a height under 5 divides to 0, and a quarter
    // of the dialog unit height is used instead.
    return DefaultRowHeight / 5 > 0 ? DefaultRowHeight / 5 : DialogBaseUnits().height() / 4;
}

bool CGridCtrl::IsCellVisible(int row, int column) const
{
    QRect rect;
    if (!GetCellRect(row, column, &rect))
        return false;
    const QRect client = viewport()->rect();
    // Across, a cell is visible as soon as its left edge is in the client area, however much is
    // cut off at the right. Only the bottom edge is held to the tolerance.
    if (rect.left() > client.right() || rect.top() > client.bottom())
        return false;
    return rect.bottom() - client.bottom() <= VisibleTolerance();
}

void CGridCtrl::EnsureVisible(int row, int column)
{
    if (!IsValidCell(row, column))
        return;
    const bool redraw = m_redraw;
    // While m_redraw is off, scrollContentsBy does not repaint and ResetScrollBars returns at
    // once, so the steps below do not flicker. The old value is kept because the caller may have
    // switched drawing off already.
    m_redraw = false;
    const bool scrollsColumns = column >= m_fixedColumns;
    const bool scrollsRows = row >= m_fixedRows;
    // Each pass moves at most one step on each axis, and fixed rows and columns are not scrolled
    // for.
    while (!IsCellVisible(row, column)) {
        const CellRange range = GetVisibleNonFixedCellRange();
        if (scrollsColumns && column > range.maxCol)
            OnHScroll(SB_LINERIGHT);
        else if (scrollsColumns && column < range.minCol)
            OnHScroll(SB_LINELEFT);
        if (scrollsRows && row > range.maxRow)
            OnVScroll(SB_LINEDOWN);
        else if (scrollsRows && row < range.minRow)
            OnVScroll(SB_LINEUP);
        // An unchanged range means that no step helped, for example because the cell is in the
        // range but cut at the bottom. Without this exit the loop would not end.
        if (GetVisibleNonFixedCellRange() == range)
            break;
    }
    // A cell still cut at the right or bottom moves in by one more step, unless it is the
    // top-left cell itself, which that step would push out of view.
    QRect rect;
    // The rectangle is read again here, and the top-left cell once more before each test, because
    // the scrolling above has moved them.
    if (GetCellRect(row, column, &rect)) {
        const CellId topLeft = GetTopLeftNonFixedCell();
        if (scrollsColumns && column > topLeft.col && rect.right() > viewport()->rect().right())
            OnHScroll(SB_LINERIGHT);
        if (scrollsRows && row > topLeft.row && rect.bottom() > viewport()->rect().bottom())
            OnVScroll(SB_LINEDOWN);
    }
    // One repaint and one update of the scroll bars make up for those held back during the steps,
    // but only if the caller had drawing on.
    m_redraw = redraw;
    if (m_redraw) {
        viewport()->update();
        ResetScrollBars();
    }
}

QSize CGridCtrl::BoxSize()
{
    // The size is computed on first use and then kept for the life of the program. Units of 7 by
    // 14 give 8.4 both ways, cut to 8 and raised to 9.
    static const QSize size = [] {
        const QSize units = DialogBaseUnits();
        int width = static_cast<int>(1.2 * units.width());
        int height = static_cast<int>(0.6 * units.height());
        // Odd sizes, so that the box has a middle pixel for the expander's strokes.
        if (width % 2 == 0)
            ++width;
        if (height % 2 == 0)
            ++height;
        return QSize(width, height);
    }();
    return size;
}

QSize CGridCtrl::GetCellExtent(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    // A missing cell gives an invalid size of -1 by -1, not an empty one.
    if (!cell)
        return QSize();
    QFont measured = cell->font;
    // Headings are measured in demi-bold whatever their own weight, on a copy of the font.
    if (row < m_fixedRows || column < m_fixedColumns)
        measured.setWeight(QFont::DemiBold);
    const QSize text = QFontMetrics(measured).size(Qt::TextSingleLine, cell->text);
    const QSize box = BoxSize();
    // The box size serves as a minimum for each kind of cell, so an empty cell still has an
    // extent. A check box or expander then adds the box once more: a text of 40 by 15 with a box
    // of 9 by 9 gives 49 by 24 before margins.
    int width = std::max(text.width(), box.width()) + 2 * CellMargin;
    int height = std::max(text.height(), box.height()) + 2 * CellMargin;
    if (cell->kind == CellKind::CheckBox || cell->kind == CellKind::Expander) {
        width += box.width();
        height += box.height();
    }
    if (cell->image >= 0 && cell->image < m_images.size()) {
        const QPixmap& image = m_images.at(cell->image);
        // The image stands beside the text, so it adds to the width but raises the height only if
        // it is taller.
        width += image.width() + CellMargin;
        height = std::max(height, image.height());
    }
    return QSize(width, height);
}

void CGridCtrl::ResetScrollBars()
{
    if (!m_redraw)
        return;
    const int fixedHeight = GetFixedRowHeight();
    const int fixedWidth = GetFixedColumnWidth();
    // When the headings fill the window, no room is left to scroll in, and the ranges stay as they
    // were.
    if (fixedHeight >= ClientHeight() || fixedWidth >= ClientWidth())
        return;
    const int visibleHeight = ClientHeight() - fixedHeight;
    const int visibleWidth = ClientWidth() - fixedWidth;
    const int nonFixedHeight = GetVirtualHeight() - fixedHeight;
    const int nonFixedWidth = GetVirtualWidth() - fixedWidth;
    // The maximum is the part of the ordinary rows that does not fit, in pixels. With a total
    // height of 1000, fixed rows of 20 and a client height of 220, it is 980 - 200 = 780. The
    // scroll handlers read m_vertMax and m_horzMax, so this must run after a change of size.
    m_vertMax = nonFixedHeight > visibleHeight ? nonFixedHeight - visibleHeight : 0;
    m_horzMax = nonFixedWidth > visibleWidth ? nonFixedWidth - visibleWidth : 0;
    SetScrollInfo(SB_VERT, m_vertMax, visibleHeight);
    SetScrollInfo(SB_HORZ, m_horzMax, visibleWidth);
}

void CGridCtrl::SetScrollPos(int bar, int position)
{
    (bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar())->setValue(position);
}

int CGridCtrl::GetScrollPos(int bar) const
{
    return (bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar())->value();
}

void CGridCtrl::SetScrollInfo(int bar, int maximum, int page)
{
    QScrollBar* scrollBar = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
    // setRange pulls the current position back if it exceeds the new maximum, which can change the
    // top-left cell.
    scrollBar->setRange(0, maximum);
    scrollBar->setPageStep(page);
}

void CGridCtrl::scrollContentsBy(int, int)
{
    // The distances are ignored, because the cells move by whole rows and columns and not by the
    // pixels scrolled. The entire viewport is painted again instead.
    if (m_redraw)
        viewport()->update();
}

void CGridCtrl::OnVScroll(int code, int trackPosition)
{
    // An editor keeps the rectangle it was opened with, so it would stay behind while its cell
    // moves. It is ended here when the grid itself does not have the focus.
    if (!hasFocus())
        EndEditing();
    m_titleTip->Hide();
    const int position = GetScrollPos(SB_VERT);
    const int visibleHeight = ClientHeight() - GetFixedRowHeight();
    switch (code) {
    case SB_LINEUP: {
        const int topRow = GetTopLeftNonFixedCell().row;
        if (position > 0 && topRow > m_fixedRows) {
            int row = topRow - 1;
            // Hidden rows are passed over, as a step of height 0 would not move anything. The
            // first ordinary row ends the search even if it is hidden.
            while (row > m_fixedRows && m_rowHeights.Size(row) == 0)
                --row;
            SetScrollPos(SB_VERT, std::max(0, position - m_rowHeights.Size(row)));
        }
        break;
    }
    case SB_LINEDOWN:
        // The step is the height of the top row, so exactly that row leaves the view. A step past
        // m_vertMax is cut by the scroll bar itself.
        if (position < m_vertMax)
            SetScrollPos(SB_VERT, position + m_rowHeights.Size(GetTopLeftNonFixedCell().row));
        break;
    case SB_PAGEUP:
        // Pages are counted in pixels. The new position may fall inside a row, and TopLeftIndex
        // then rounds it up to a whole one.
        SetScrollPos(SB_VERT, std::max(0, position - visibleHeight));
        break;
    case SB_PAGEDOWN:
        SetScrollPos(SB_VERT, std::min(m_vertMax, position + visibleHeight));
        break;
    case SB_TOP:
        SetScrollPos(SB_VERT, 0);
        break;
    case SB_BOTTOM:
        SetScrollPos(SB_VERT, m_vertMax);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPos(SB_VERT, trackPosition);
        break;
    default:
        break;
    }
}

void CGridCtrl::OnHScroll(int code, int trackPosition)
{
    if (!hasFocus())
        EndEditing();
    m_titleTip->Hide();
    const int position = GetScrollPos(SB_HORZ);
    const int visibleWidth = ClientWidth() - GetFixedColumnWidth();
    switch (code) {
    case SB_LINELEFT: {
        const int leftColumn = GetTopLeftNonFixedCell().col;
        if (position > 0 && leftColumn > m_fixedColumns)
            SetScrollPos(SB_HORZ, std::max(0, position - m_columnWidths.Size(leftColumn - 1)));
        break;
    }
    case SB_LINERIGHT:
        if (position < m_horzMax)
            SetScrollPos(SB_HORZ, position + m_columnWidths.Size(GetTopLeftNonFixedCell().col));
        break;
    case SB_PAGELEFT:
        SetScrollPos(SB_HORZ, std::max(0, position - visibleWidth));
        break;
    case SB_PAGERIGHT:
        SetScrollPos(SB_HORZ, std::min(m_horzMax, position + visibleWidth));
        break;
    case SB_LEFT:
        SetScrollPos(SB_HORZ, 0);
        break;
    case SB_RIGHT:
        SetScrollPos(SB_HORZ, m_horzMax);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPos(SB_HORZ, trackPosition);
        break;
    default:
        break;
    }
    // This does nothing while EnsureVisible has m_redraw off; that method updates the bars itself
    // at the end.
    ResetScrollBars();
}

int CGridCtrl::ScaledColumnsMinimumWidth() const
{
    const int columns = GetColumnCount();
    // The sums are 64-bit so that needed * baseSum below cannot overflow an int.
    long long baseSum = 0;
    for (int column = m_fixedColumns; column < columns; ++column)
        baseSum += m_columnRecords[static_cast<std::size_t>(column)].baseWidth;
    const QFontMetrics metrics(font());
    long long available = 0;
    for (int column = m_fixedColumns; column < columns; ++column) {
        const ColumnRecord& record = m_columnRecords[static_cast<std::size_t>(column)];
        // A column without a base width gets no share of the space, and it would also divide by
        // zero below.
        if (record.baseWidth <= 0)
            continue;
        int needed = 0;
        // A column needs room for its widest heading and, if it has a list, for its longest entry
        // in the grid's font with a margin on each side.
        for (int row = 0; row < m_fixedRows; ++row)
            needed = std::max(needed, GetCellExtent(row, column).width());
        if (record.list) {
            for (const ColumnListEntry& entry : *record.list)
                needed = std::max(needed, metrics.horizontalAdvance(entry.text) + 2 * CellMargin);
        }
        // The column's share of the width is cut to whole pixels: one more per column covers it.
        available = std::max(available, (needed * baseSum + record.baseWidth - 1) / record.baseWidth + columns);
    }
    // A vertical scroll bar takes its width from the columns once the rows outgrow the grid.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The scroll bar's width is always included, so the columns still fit when the bar appears.
    return GetFixedColumnWidth() + static_cast<int>(available) + 2 * frameWidth() + scrollBar;
}
