/*
 * Turns raw mouse and key messages into cell callbacks. A mouse handler asks HitTest for the cell,
 * HitTest asks PositionAt for the page position, and Call passes the result to the owner or,
 * without one, to the control's own virtual. The button and move messages themselves are reported
 * on a miss too, with index -1, while the click, double-click and hover callbacks that follow them
 * need a real cell. Key messages carry no point and are handed on directly.
 */
#include "shell/controls/ownercellctl.h"

#include "shell/controls/ownercellctl_p.h"

#include <algorithm>
#include <limits>

// Returns the page position under a client point, or -1 when the client area is empty or the point
// lies left, right or above it. A point below is accepted, as positions continue past the page;
// HitTest applies the limit. The check for an empty area must come first, because the code divides
// by width and height, and a height of 0 would keep the last row loop from ending.
int COwnerCellCtl::PositionAt(const QPoint& point) const
{
    const QRect client = GetClientRect();
    const qint64 width = client.width();
    const qint64 height = client.height();
    const qint64 x = point.x() - client.left();
    const qint64 y = point.y() - client.top();
    if (width <= 0 || height <= 0 || x < 0 || x >= width || y < 0)
        return -1;
    // The inverse of GetCellRect's integer division: estimate, then step to the column and
    // row whose [start, next start) holds the point.
    const auto columnStart = [&](qint64 c) { return width * c / m_columns; };
    const auto rowStart = [&](qint64 r) { return height * r / m_rows; };
    // The estimate can fall one column short because starts are rounded down. With width 100 and 3
    // columns the starts are 0, 33 and 66; x = 33 gives 99 / 100 = 0, and the forward step
    // corrects it to column 1.
    qint64 column = x * m_columns / width;
    while (column > 0 && columnStart(column) > x)
        --column;
    while (column + 1 < m_columns && columnStart(column + 1) <= x)
        ++column;
    qint64 row = y * m_rows / height;
    while (row > 0 && rowStart(row) > y)
        --row;
    // Unlike the column loop this has no upper bound, so rows below the page can be reached.
    while (rowStart(row + 1) <= y)
        ++row;
    return int(std::min<qint64>(row * m_columns + column, std::numeric_limits<int>::max()));
}

COwnerCellCtl::Hit COwnerCellCtl::HitTest(const QPoint& point) const
{
    // Positions are tried while they hold cells; a miss passes the position after them.
    const int tried = std::max(0, GetCount() - m_top);
    // With 10 cells and top cell 6, four positions are tried: position 2 is cell 8, while position
    // 5 is a miss and returns the rectangle of position 4.
    const int position = PositionAt(point);
    if (position >= 0 && position < tried)
        return {m_top + position, GetCellRect(position)};
    return {-1, GetCellRect(tried)};
}

void COwnerCellCtl::DoLButtonDown(unsigned flags, const QPoint& point)
{
    const Hit hit = HitTest(point);
    Call(&COwnerCellCtlOwner::OnCellLButtonDown, &COwnerCellCtl::DoCellLButtonDown, hit.index, hit.rect, flags, point);
    // A press on empty space stops here, so it never reaches the click handling and leaves the
    // selection alone unless the callback above changes it.
    if (hit.index >= 0)
        Call(&COwnerCellCtlOwner::OnCellClick, &COwnerCellCtl::DoCellClick, flags, hit.index);
}

void COwnerCellCtl::DoLButtonUp(unsigned flags, const QPoint& point)
{
    const Hit hit = HitTest(point);
    Call(&COwnerCellCtlOwner::OnCellLButtonUp, &COwnerCellCtl::DoCellLButtonUp, hit.index, hit.rect, flags, point);
}

void COwnerCellCtl::DoLButtonDblClk(unsigned flags, const QPoint& point)
{
    const Hit hit = HitTest(point);
    Call(&COwnerCellCtlOwner::OnCellLButtonDblClk, &COwnerCellCtl::DoCellLButtonDblClk, hit.index, hit.rect, flags,
        point);
    if (hit.index >= 0)
        Call(&COwnerCellCtlOwner::OnCellDblClk, &COwnerCellCtl::DoCellDblClk, hit.index);
}

void COwnerCellCtl::DoRButtonDown(unsigned flags, const QPoint& point)
{
    const Hit hit = HitTest(point);
    Call(&COwnerCellCtlOwner::OnCellRButtonDown, &COwnerCellCtl::DoCellRButtonDown, hit.index, hit.rect, flags, point);
    if (hit.index >= 0)
        Call(&COwnerCellCtlOwner::OnCellRClick, &COwnerCellCtl::DoCellRClick, flags, hit.index);
}

void COwnerCellCtl::DoRButtonUp(unsigned flags, const QPoint& point)
{
    const Hit hit = HitTest(point);
    Call(&COwnerCellCtlOwner::OnCellRButtonUp, &COwnerCellCtl::DoCellRButtonUp, hit.index, hit.rect, flags, point);
}

void COwnerCellCtl::DoRButtonDblClk(unsigned flags, const QPoint& point)
{
    const Hit hit = HitTest(point);
    Call(&COwnerCellCtlOwner::OnCellRButtonDblClk, &COwnerCellCtl::DoCellRButtonDblClk, hit.index, hit.rect, flags,
        point);
    if (hit.index >= 0)
        Call(&COwnerCellCtlOwner::OnCellRDblClk, &COwnerCellCtl::DoCellRDblClk, hit.index);
}

void COwnerCellCtl::DoMouseMove(unsigned flags, const QPoint& point)
{
    const Hit hit = HitTest(point);
    Call(&COwnerCellCtlOwner::OnCellMouseMove, &COwnerCellCtl::DoCellMouseMove, hit.index, hit.rect, flags, point);
    if (hit.index >= 0)
        Call(&COwnerCellCtlOwner::OnCellHover, &COwnerCellCtl::DoCellHover, hit.index);
}

void COwnerCellCtl::DoMouseWheel(unsigned flags, short delta, const QPoint& point)
{
    // The wheel reports the pointer on the screen; cells are hit in client coordinates.
    const Hit hit = HitTest(mapFromGlobal(point));
    // The point goes on as it arrived, in screen coordinates, while hit.rect is in client
    // coordinates.
    Call(&COwnerCellCtlOwner::OnCellMouseWheel, &COwnerCellCtl::DoCellMouseWheel, hit.index, hit.rect, flags, delta,
        point);
}

void COwnerCellCtl::DoKeyDown(unsigned key, unsigned repeat, unsigned flags)
{
    // OnNavigateKey runs from here only without an owner; an owner receives the key instead.
    Call(&COwnerCellCtlOwner::OnCellKeyDown, &COwnerCellCtl::OnNavigateKey, key, repeat, flags);
}

void COwnerCellCtl::DoKeyUp(unsigned key, unsigned repeat, unsigned flags)
{
    Call(&COwnerCellCtlOwner::OnCellKeyUp, &COwnerCellCtl::DoCellKeyUp, key, repeat, flags);
}

void COwnerCellCtl::DoChar(unsigned character, unsigned repeat, unsigned flags)
{
    Call(&COwnerCellCtlOwner::OnCellChar, &COwnerCellCtl::DoCellChar, character, repeat, flags);
}
