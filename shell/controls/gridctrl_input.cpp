// The keyboard and the mouse: moving the focus, selecting with keys and clicks, dragging
// dividers, auto-scrolling while selecting, and the points where input hands over to
// editing, the clipboard and drag and drop.
#include "shell/controls/gridctrl.h"

#include "shell/controls/titletip.h"
#include "shell/controls/virtualkeys.h"

#include <QGuiApplication>
#include <QMetaObject>

#include <algorithm>
#include <cstdlib>

// Turns key presses and mouse events into focus moves, selections, divider drags, cell edits and
// drag notifications. m_mouseMode ties the mouse handlers together: a move with no button down
// sets a hover mode, a press can turn it into a sizing or prepare mode, and the release carries
// that out and returns to hovering. Keys pass through MoveTarget and StepTarget, which work out
// the target cell, before OnKeyDown moves the focus, selects and scrolls. Auto-scrolling reuses
// OnKeyDown with arrow keys. An index of -1 stands for no row or no column, and IsHidden counts it
// as not hidden.
bool CGridCtrl::IsHidden(const CellId& cell) const
{
    return (cell.row >= 0 && IsRowHidden(cell.row)) || (cell.col >= 0 && IsColumnHidden(cell.col));
}

// Gives the x position in the viewport. Fixed columns do not scroll, so their offset is used
// directly; the others are shifted by the offset of the first column shown. With 50 pixels of
// fixed columns, an offset of 330 and a first shown column at offset 250, the result is 50 + 330 -
// 250 = 130. A column scrolled off to the left gets a value below the fixed width, possibly
// negative.
int CGridCtrl::ColumnLeft(int column) const
{
    if (column < m_fixedColumns)
        return m_columnWidths.Offset(column);
    return GetFixedColumnWidth() + m_columnWidths.Offset(column) - m_columnWidths.Offset(GetTopLeftNonFixedCell().col);
}

int CGridCtrl::RowTop(int row) const
{
    if (row < m_fixedRows)
        return m_rowHeights.Offset(row);
    return GetFixedRowHeight() + m_rowHeights.Offset(row) - m_rowHeights.Offset(GetTopLeftNonFixedCell().row);
}

// One step of a movement key from target. False where the key moves nothing and is left
// to default processing.
bool CGridCtrl::StepTarget(unsigned key, bool shift, bool ctrl, CellId& target)
{
    // Without any non-fixed rows or columns the last index is below the first, which is what
    // hasColumns and the firstRow <= lastRow results test for.
    const int firstRow = m_fixedRows;
    const int lastRow = GetRowCount(true) - 1;
    const int firstColumn = m_fixedColumns;
    const int lastColumn = GetColumnCount() - 1;
    const bool hasColumns = firstColumn <= lastColumn;
    switch (key) {
    case VK_TAB:
        if (!shift) {
            // A negative column means that the focus is on a row as a whole. Tab then enters that
            // row at its first non-fixed column, and Shift+Tab at its last.
            if (target.col < 0) {
                if (!hasColumns)
                    return false;
                target.col = firstColumn;
            } else if (target.col < lastColumn) {
                ++target.col;
            } else if (target.row < lastRow) {
                ++target.row;
                target.col = firstColumn;
            } else {
                // In the last cell Tab is not consumed, unlike the arrow keys, which return true
                // at an edge and leave target unchanged. Callers therefore also have to compare
                // the target with where it started.
                return false;
            }
        } else {
            if (target.col < 0) {
                if (!hasColumns)
                    return false;
                target.col = lastColumn;
            } else if (target.col > firstColumn) {
                --target.col;
            } else if (target.col == firstColumn && target.row > firstRow) {
                --target.row;
                target.col = lastColumn;
            } else {
                return false;
            }
        }
        return true;
    case VK_LINEFEED:
        if (target.row < lastRow && hasColumns) {
            ++target.row;
            target.col = firstColumn;
        }
        return true;
    case VK_PRIOR:
    case VK_NEXT: {
        // Paging really scrolls the grid here, and the target follows by as many rows as the top
        // row moved. If the top row goes from 10 to 30, a target of 12 becomes 32, limited to the
        // last row. When nothing scrolled, the view is already at its end and the target jumps to
        // the first or last row.
        const int topBefore = GetTopLeftNonFixedCell().row;
        OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN);
        const int moved = GetTopLeftNonFixedCell().row - topBefore;
        if (key == VK_PRIOR)
            target.row = moved != 0 ? std::max(firstRow, target.row + moved) : firstRow;
        else
            target.row = moved != 0 ? std::min(lastRow, target.row + moved) : lastRow;
        return firstRow <= lastRow;
    }
    case VK_HOME:
        if (ctrl) {
            OnVScroll(SB_TOP);
            target.row = firstRow;
            return firstRow <= lastRow;
        }
        target.col = firstColumn;
        return hasColumns;
    case VK_END:
        if (ctrl) {
            OnVScroll(SB_BOTTOM);
            target.row = lastRow;
            // Steps back over hidden rows at the bottom, but stops at firstRow even if that row is
            // hidden too; MoveTarget makes the final check.
            while (target.row > firstRow && IsRowHidden(target.row))
                --target.row;
            return firstRow <= lastRow;
        }
        target.col = lastColumn;
        return hasColumns;
    case VK_LEFT:
        if (target.col < 0) {
            if (!hasColumns)
                return false;
            target.col = lastColumn;
        } else if (target.col > firstColumn) {
            --target.col;
        }
        return true;
    case VK_RIGHT:
        if (target.col < 0) {
            if (!hasColumns)
                return false;
            target.col = firstColumn;
        } else if (target.col < lastColumn) {
            ++target.col;
        }
        return true;
    case VK_UP:
        if (target.row > firstRow)
            --target.row;
        return true;
    case VK_DOWN:
        if (target.row < lastRow)
            ++target.row;
        return true;
    default:
        return false;
    }
}

// The cell a movement key leads to, stepping over hidden rows and columns. Keys that jump
// to an edge step on towards the cells they jumped to; a target that stays hidden leaves
// the focus where it is.
bool CGridCtrl::MoveTarget(unsigned key, bool shift, bool ctrl, CellId& target)
{
    if (!StepTarget(key, shift, ctrl, target))
        return false;
    // The key used to step on from a hidden target. Jumps to a far edge turn back inwards: after
    // Home lands on hidden column 1, VK_RIGHT tries 2, then 3. Page keys go on in the direction
    // they already had, and keys not listed here repeat themselves.
    unsigned again = key;
    bool againShift = shift;
    switch (key) {
    case VK_HOME: again = ctrl ? VK_DOWN : VK_RIGHT; break;
    case VK_END: again = ctrl ? VK_UP : VK_LEFT; break;
    case VK_LINEFEED: again = VK_RIGHT; break;
    case VK_PRIOR: again = VK_UP; break;
    case VK_NEXT: again = VK_DOWN; break;
    default: break;
    }
    // Only Tab changes direction with Shift, so the flag is kept for Tab alone.
    if (again != VK_TAB)
        againShift = false;
    // Ctrl is passed as false so that a repeated key moves one step and does not jump again. The
    // loop ends because each key keeps to one direction and at the edge either returns false or
    // leaves the target equal to before. With Tab a hidden row is walked column by column until
    // the step wraps into the next row.
    while (IsHidden(target) && target.row >= 0) {
        const CellId before = target;
        if (!StepTarget(again, againShift, false, target) || target == before)
            break;
    }
    return !IsHidden(target);
}

void CGridCtrl::OnKeyDown(unsigned key, Qt::KeyboardModifiers modifiers, unsigned flags)
{
    KeyNotifyRecord record;
    record.hdr = NMHDR{this, m_controlId, GN_KEYDOWN};
    record.key = static_cast<unsigned short>(key);
    record.flags = flags;
    // Sent before the focus is looked at, so listeners hear of keys even when no cell has the
    // focus, and a directly connected slot that moves the focus affects what follows.
    emit keyNotify(record);

    // A focus on a whole row, with column -1, is enough to go on only in single selection mode.
    if (m_focusCell.row < 0 || (m_focusCell.col < 0 && !SingleSelection))
        return;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    // These commands do not return: control runs on to MoveTarget, where the letters, VK_INSERT
    // and VK_ADD fall into the default case and move nothing.
    if (ctrl) {
        switch (key) {
        case 'C':
        case VK_INSERT: OnEditCopy(); break;
        case 'A': OnEditSelectAll(); break;
        case 'V': OnEditPaste(); break;
        case 'X': OnEditCut(); break;
        case VK_ADD:
            AutoSizeColumns();
            viewport()->update();
            break;
        default: break;
        }
    } else if (shift && key == VK_INSERT) {
        OnEditPaste();
    }
    if (key == VK_F2) {
        if (m_focusCell.col >= 0)
            EditCell(m_focusCell.row, m_focusCell.col, VK_SPACE);
        return;
    }

    CellId target = m_focusCell;
    // The equality test catches keys that were accepted at an edge without moving, so no focus
    // change or selection follows from them.
    if (!MoveTarget(key, shift, ctrl, target) || target == m_focusCell)
        return;
    SetFocusCell(target.row, target.col);
    // The selection is made only when no mouse action is under way. OnSelecting is called with a
    // selecting mode set just for that call, and the saved selections are emptied first so that
    // none left from a Ctrl click is at hand.
    if (m_mouseMode == MOUSE_NOTHING) {
        m_savedSelectedCells.clear();
        m_savedSelectedRows.clear();
        m_mouseMode = RowMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
        // Shift keeps the anchor so that the range grows from it. With Tab, Shift only means
        // backwards, so the anchor moves along.
        if (!shift || key == VK_TAB)
            m_anchorCell = target;
        OnSelecting(target);
        m_mouseMode = MOUSE_NOTHING;
    }
    EnsureVisible(target.row, target.col);
}

void CGridCtrl::OnChar(QChar character, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & Qt::ControlModifier) || m_mouseMode != MOUSE_NOTHING || !EditOnTyping)
        return;
    if (character == QLatin1Char('\t') && TabKeyHandled)
        return;
    EditCell(m_focusCell.row, m_focusCell.col, character.unicode());
}

// The column a press near a divider sizes: the one left of the cell when the pointer is at
// the cell's left edge, else the cell's own.
int CGridCtrl::ColumnToSize(const QPoint& point, const CellId& cell) const
{
    // With the pointer close to the left edge of column 5 this returns 4. The first non-fixed
    // column is left out because its left neighbour is a fixed one, and a column of zero width
    // always yields itself.
    if (cell.col > m_fixedColumns && m_columnWidths.Size(cell.col) > 0
        && std::abs(point.x() - ColumnLeft(cell.col)) <= ResizeCaptureRange)
        return cell.col - 1;
    return cell.col;
}

int CGridCtrl::RowToSize(const QPoint& point, const CellId& cell) const
{
    if (cell.row > m_fixedRows && m_rowHeights.Size(cell.row) > 0
        && std::abs(point.y() - RowTop(cell.row)) <= ResizeCaptureRange)
        return cell.row - 1;
    return cell.row;
}

bool CGridCtrl::IsOverColumnDivider(const QPoint& point) const
{
    // Column dividers can be caught only within the height of the fixed rows.
    if (point.y() < 0 || point.y() >= GetFixedRowHeight())
        return false;
    const CellId cell = GetCellFromPoint(point, true);
    // Rules out the fixed columns and also a point that hits no column, since -1 is below any
    // fixed count.
    if (cell.col < m_fixedColumns)
        return false;
    const int left = ColumnLeft(cell.col);
    // The last pixel that belongs to the column: a left edge of 130 and a width of 80 give 209.
    const int right = left + m_columnWidths.Size(cell.col) - 1;
    if (std::abs(point.x() - right) <= ResizeCaptureRange)
        return true;
    // The left edge of the first column shown borders the headings, not another column.
    return cell.col != GetTopLeftNonFixedCell().col && std::abs(point.x() - left) <= ResizeCaptureRange;
}

bool CGridCtrl::IsOverRowDivider(const QPoint& point) const
{
    if (point.x() < 0 || point.x() >= GetFixedColumnWidth())
        return false;
    const CellId cell = GetCellFromPoint(point, true);
    if (cell.row < m_fixedRows)
        return false;
    const int top = RowTop(cell.row);
    const int bottom = top + m_rowHeights.Size(cell.row) - 1;
    if (std::abs(point.y() - bottom) <= ResizeCaptureRange)
        return true;
    return cell.row != GetTopLeftNonFixedCell().row && std::abs(point.y() - top) <= ResizeCaptureRange;
}

// A pointer on a heading row leaves no focus cell, one on a heading column focuses the row.
void CGridCtrl::FocusCellAt(const CellId& cell)
{
    if (cell.row < m_fixedRows)
        SetFocusCell(-1, -1);
    else if (cell.col < m_fixedColumns)
        SetFocusCell(cell.row, -1);
    else
        SetFocusCell(cell.row, cell.col);
}

void CGridCtrl::SetMouseCursor()
{
    switch (m_mouseMode) {
    case MOUSE_OVER_ROW_DIVIDE:
    case MOUSE_SIZING_ROW: viewport()->setCursor(Qt::SizeVerCursor); break;
    case MOUSE_OVER_COL_DIVIDE:
    case MOUSE_SIZING_COL: viewport()->setCursor(Qt::SizeHorCursor); break;
    default: viewport()->setCursor(Qt::ArrowCursor); break;
    }
}

// With no button down the pointer only tells, by the mode and the cursor, whether a press
// would drag a divider.
void CGridCtrl::UpdateHoverMode(const QPoint& point)
{
    // Overwrites m_mouseMode whatever it was, so call this only when no press or drag still
    // depends on the mode. Where both dividers could match, the column wins.
    if (ColumnResizeAllowed && IsOverColumnDivider(point))
        m_mouseMode = MOUSE_OVER_COL_DIVIDE;
    else if (RowResizeAllowed && IsOverRowDivider(point))
        m_mouseMode = MOUSE_OVER_ROW_DIVIDE;
    else
        m_mouseMode = MOUSE_NOTHING;
    SetMouseCursor();
}

// The inverted line of a divider drag moves to the pointer, never left of (above) the
// column (row) being sized.
void CGridCtrl::MoveResizeLine(const QPoint& point)
{
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();
    // The rectangle depends on the current mode, so the mode must still be a sizing one whenever
    // this method runs.
    const auto lineRect = [&](const QPoint& at) {
        return m_mouseMode == MOUSE_SIZING_COL ? QRect(at.x(), 0, 2, clientHeight) : QRect(0, at.y(), clientWidth, 2);
    };
    // Both the old and the new strip are invalidated, the old one before m_lastMousePoint is
    // overwritten, or the previous line would stay on screen.
    viewport()->update(lineRect(m_lastMousePoint));
    QPoint clamped = point;
    if (m_mouseMode == MOUSE_SIZING_COL)
        clamped.setX(std::max(point.x(), ColumnLeft(m_sizingIndex)));
    else
        clamped.setY(std::max(point.y(), RowTop(m_sizingIndex)));
    // The limited position is stored, not the raw one, because OnLButtonUp computes the new size
    // from it.
    m_lastMousePoint = clamped;
    viewport()->update(lineRect(clamped));
}

void CGridCtrl::StartAutoScroll()
{
    // Stopping first ensures that a second start does not leave an earlier timer running with its
    // id lost. An id of 0 means that no timer runs.
    StopAutoScroll();
    m_autoScrollTimer = startTimer(AutoScrollInterval);
}

void CGridCtrl::StopAutoScroll()
{
    if (m_autoScrollTimer != 0)
        killTimer(m_autoScrollTimer);
    m_autoScrollTimer = 0;
}

void CGridCtrl::NotifyBeginDrag()
{
    if (!DragDropEnabled)
        return;
    // The drag is reported with the top left corner of the selected range, not with the cell under
    // the pointer.
    const CellRange range = GetSelectedCellRange();
    SendNotify(range.minRow, range.minCol, -1, -1, GN_BEGINDRAG);
}

void CGridCtrl::ShowTitleTip(const QPoint& point)
{
    const CellId cell = GetCellFromPoint(point, true);
    QRect textRect;
    QRect cellRect;
    const CGridCell* gridCell = GetCell(cell.row, cell.col);
    // The null test comes first because the cell's text and font are read below; a cell without a
    // text or cell rectangle also takes down a tip still showing.
    if (!gridCell || !GetTextRect(cell.row, cell.col, &textRect) || !GetCellRect(cell.row, cell.col, &cellRect)) {
        m_titleTip->Hide();
        return;
    }
    m_titleTip->Show(viewport(), textRect, gridCell->text, 0, cellRect, gridCell->font);
}

void CGridCtrl::OnLButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    m_pressPoint = point;
    m_lastMousePoint = point;
    m_clickDownCell = GetCellFromPoint(point, true);
    SendNotify(m_clickDownCell.row, m_clickDownCell.col, -1, -1, NM_CLICK);
    const CellId cell = m_clickDownCell;
    if (!cell.IsValid())
        return;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    // Without Shift the pressed cell becomes the new anchor; with Shift the old anchor stays and
    // the selection extends from it.
    if (!shift)
        m_anchorCell = cell;

    // Both states must be read before EndEditing and setFocus change them: the first decides
    // whether a press may begin a drag, the second whether it may reopen the editor.
    const bool focusWasHere = hasFocus();
    const bool editorWasActive = IsEditorActive();
    if (editorWasActive)
        EndEditing();
    setFocus(Qt::MouseFocusReason);

    const CGridCell* gridCell = GetCell(cell.row, cell.col);
    if (!gridCell || gridCell->kind == CellKind::Button)
        return;
    // A press on the focused cell prepares editing, which happens on release. If the editor was
    // open, the press only closes it. Ctrl in row mode is let through so that the row can be
    // deselected below.
    if (cell == m_focusCell && (!ctrl || !RowMode)) {
        if (!editorWasActive)
            m_mouseMode = MOUSE_PREPARE_EDIT;
        return;
    }

    const bool inFixedRow = cell.row < m_fixedRows;
    const bool inFixedColumn = !inFixedRow && cell.col < m_fixedColumns;
    // A press on a divider skips all of this, so sizing leaves focus and selection alone and works
    // even when heading clicks are turned off.
    if (m_mouseMode != MOUSE_OVER_ROW_DIVIDE && m_mouseMode != MOUSE_OVER_COL_DIVIDE) {
        if (inFixedRow && !HeaderClickEnabled)
            return;
        // Ctrl on a selected row takes it out of the selection. The focus is dropped if it was in
        // that row, and the press ends here without capture or auto-scroll.
        if (ctrl && RowMode && !SingleSelection && IsRowSelected(cell.row)) {
            SendNotify(cell.row, -1, -1, -1, GN_ROWSELCHANGING);
            SetRowSelected(cell.row, false);
            SendNotify(cell.row, -1, -1, -1, GN_ROWSELCHANGED);
            SendNotify(-1, -1, -1, -1, GN_SELCHANGED);
            if (m_focusCell.row == cell.row)
                SetFocusCell(-1, -1);
            m_mouseMode = MOUSE_NOTHING;
            return;
        }
        FocusCellAt(cell);
    }

    // A press on something already selected may be the start of a drag, so the selection is left
    // as it is until the pointer moves or the button is released. The grid must have had the focus
    // before the press.
    if (DragDropEnabled && focusWasHere
        && (IsRowSelected(cell.row)
            || ((gridCell->state & CellState::Selected) && !(gridCell->state & CellState::EditOnClick)))) {
        m_mouseMode = MOUSE_PREPARE_DRAG;
        return;
    }

    m_captured = true;
    // The last known mode may be out of date if no move came before this press, so the divider
    // test is made again at the pressed point.
    if (m_mouseMode == MOUSE_NOTHING)
        UpdateHoverMode(point);
    if (m_mouseMode == MOUSE_OVER_COL_DIVIDE) {
        m_mouseMode = MOUSE_SIZING_COL;
        m_sizingIndex = ColumnToSize(point, cell);
        m_resizeLineShown = true;
        MoveResizeLine(point);
    } else if (m_mouseMode == MOUSE_OVER_ROW_DIVIDE) {
        m_mouseMode = MOUSE_SIZING_ROW;
        m_sizingIndex = RowToSize(point, cell);
        m_resizeLineShown = true;
        MoveResizeLine(point);
    } else {
        // With Ctrl the present selection is copied for the calls below to work with, and the
        // copies are dropped right after them.
        if (ctrl) {
            m_savedSelectedCells = m_selectedCells;
            m_savedSelectedRows = m_selectedRows;
        }
        if (inFixedRow) {
            OnFixedRowClick(cell);
        } else if (inFixedColumn) {
            OnFixedColumnClick(cell);
        } else {
            m_mouseMode = RowMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
            OnSelecting(cell);
            m_mouseMode = MOUSE_NOTHING;
        }
        m_savedSelectedCells.clear();
        m_savedSelectedRows.clear();
        // Looked up again after the focus and selection calls rather than relying on the pointer
        // fetched before them.
        const CGridCell* clicked = GetCell(cell.row, cell.col);
        if (!inFixedRow && !inFixedColumn && clicked && (EditOnClick || (clicked->state & CellState::EditOnClick))) {
            // The editor takes over from here, so the press no longer counts as captured and
            // auto-scrolling is not started.
            m_captured = false;
            EditCell(cell.row, cell.col, 1);
        } else {
            StartAutoScroll();
        }
    }
}

void CGridCtrl::OnMouseMove(const QPoint& point, Qt::MouseButtons buttons)
{
    const bool sizing = m_mouseMode == MOUSE_SIZING_COL || m_mouseMode == MOUSE_SIZING_ROW;
    if (!viewport()->rect().contains(point)) {
        // The cursor cannot be held inside the window while a divider is dragged, so the
        // drag goes on outside it; leaving the window starts a drag of the selection only
        // where the grid offers drags at all.
        if (sizing)
            MoveResizeLine(point);
        else if (m_captured && DragDropEnabled) {
            m_mouseMode = MOUSE_PREPARE_DRAG;
            NotifyBeginDrag();
        }
        return;
    }
    if (!(buttons & Qt::LeftButton) || m_mouseMode == MOUSE_NOTHING) {
        UpdateHoverMode(point);
        if (TitleTipsEnabled)
            ShowTitleTip(point);
        m_lastMousePoint = point;
        return;
    }
    switch (m_mouseMode) {
    case MOUSE_SELECT_COL:
    case MOUSE_SELECT_ROW:
    case MOUSE_SELECT_CELLS: {
        const CellId cell = GetCellFromPoint(point, true);
        // Moves within the focused cell are ignored, so the selection is worked out again only
        // when the pointer reaches another cell.
        if (cell.IsValid() && cell != m_focusCell) {
            FocusCellAt(cell);
            OnSelecting(cell);
        }
        break;
    }
    case MOUSE_SIZING_COL:
    case MOUSE_SIZING_ROW:
        MoveResizeLine(point);
        // Returns instead of breaking, since the assignment after the switch would replace the
        // limited position stored by MoveResizeLine with the raw pointer.
        return;
    case MOUSE_PREPARE_EDIT:
        // As long as the pointer stays in the pressed cell the release still means editing;
        // leaving it turns the press into a drag.
        if (GetCellFromPoint(point, true) != m_focusCell && DragDropEnabled) {
            m_mouseMode = MOUSE_PREPARE_DRAG;
            NotifyBeginDrag();
        }
        break;
    case MOUSE_PREPARE_DRAG:
        NotifyBeginDrag();
        break;
    default:
        break;
    }
    m_lastMousePoint = point;
}

void CGridCtrl::OnLButtonUp(const QPoint& point)
{
    m_captured = false;
    StopAutoScroll();
    switch (m_mouseMode) {
    case MOUSE_PREPARE_EDIT:
        // The press and release both fell on the focused cell: an editable cell opens its editor,
        // any other is selected anew.
        if (IsCellEditable(m_focusCell.row, m_focusCell.col)) {
            EditCell(m_focusCell.row, m_focusCell.col, 1);
        } else {
            m_mouseMode = RowMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
            OnSelecting(m_focusCell);
        }
        break;
    case MOUSE_PREPARE_DRAG: {
        m_clickDownCell = GetCellFromPoint(point, true);
        if (!m_clickDownCell.IsValid()) {
            m_mouseMode = MOUSE_NOTHING;
            SetMouseCursor();
            return;
        }
        // The button came up with the drag still only prepared, so the press is treated as an
        // ordinary click and now makes the selection that OnLButtonDown put off.
        m_mouseMode = RowMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
        OnSelecting(m_clickDownCell);
        break;
    }
    case MOUSE_SIZING_COL:
    case MOUSE_SIZING_ROW: {
        const bool columns = m_mouseMode == MOUSE_SIZING_COL;
        // Cleared before MoveResizeLine, which then invalidates the strips for a repaint without
        // the line and brings m_lastMousePoint up to the release position.
        m_resizeLineShown = false;
        MoveResizeLine(point);
        // A click on a divider without movement keeps the size. Otherwise the size is the distance
        // from the near edge: with the left edge at 130, a release at 190 gives 60, and one at 100
        // is limited to 130 and gives 0.
        if (point != m_pressPoint) {
            if (columns)
                SetColumnWidth(m_sizingIndex, std::max(0, m_lastMousePoint.x() - ColumnLeft(m_sizingIndex)));
            else
                SetRowHeight(m_sizingIndex, std::max(0, m_lastMousePoint.y() - RowTop(m_sizingIndex)));
            ApplyFillMode();
            ResetScrollBars();
            viewport()->update();
        }
        break;
    }
    default:
        break;
    }
    m_mouseMode = MOUSE_NOTHING;
    // Releasing the button also tells where the pointer now rests, as a move would.
    UpdateHoverMode(point);
    if (m_clickDownCell.IsValid()) {
        const int id = m_controlId;
        // Queued so that the signal goes out after this event handler has returned. With the grid
        // as context object, Qt drops the call if the grid is destroyed first.
        QMetaObject::invokeMethod(this, [this, id] { emit command(id); }, Qt::QueuedConnection);
    }
}

void CGridCtrl::OnLButtonDblClk(const QPoint& point)
{
    const CellId cell = GetCellFromPoint(point, true);
    SendNotify(cell.row, cell.col, -1, -1, NM_DBLCLK);
    // The hover mode seen here was set by the release of the first click, which ends in
    // UpdateHoverMode. A double click on a divider fits the same column that a drag would size.
    if (m_mouseMode == MOUSE_OVER_COL_DIVIDE && cell.col >= 0) {
        AutoSizeColumn(ColumnToSize(point, cell), 0);
        viewport()->update();
    } else if (m_mouseMode == MOUSE_OVER_ROW_DIVIDE && cell.row >= 0) {
        AutoSizeRow(RowToSize(point, cell), 0);
        viewport()->update();
    } else if (m_mouseMode == MOUSE_NOTHING && m_clickDownCell.IsValid() && m_clickDownCell.row >= m_fixedRows
               && m_clickDownCell.col >= m_fixedColumns) {
        EditCell(m_focusCell.row, m_focusCell.col, 1);
    }
}

void CGridCtrl::OnAutoScroll(const QPoint& point)
{
    const QRect client = viewport()->rect();
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    // The limited coordinates keep the cell lookup inside the viewport on the axis that is not
    // scrolling. In a viewport 400 pixels high bottom() is 399, so a pointer at 450 gives 399.
    const int x = std::clamp(point.x(), 0, client.right());
    const int y = std::clamp(point.y(), 0, client.bottom());
    if (point.y() > client.bottom()) {
        // The arrow key moves the focus one row and scrolls it into view, so the lookup after it
        // finds the cell now at the edge. Listeners of keyNotify see these steps as key presses.
        OnKeyDown(VK_DOWN, modifiers);
        OnSelecting(GetCellFromPoint(QPoint(x, client.bottom()), true));
    } else if (point.y() < GetFixedRowHeight()) {
        OnKeyDown(VK_UP, modifiers);
        // One pixel past the fixed rows lies in the scrolling part, so the lookup does not aim at
        // a heading.
        OnSelecting(GetCellFromPoint(QPoint(x, GetFixedRowHeight() + 1), true));
    }
    // Rows are selected whole in this mode, so there is no sideways step. Otherwise both axes are
    // handled in one call, and a pointer beyond a corner scrolls diagonally.
    if (RowMode)
        return;
    if (point.x() > client.right()) {
        OnKeyDown(VK_RIGHT, modifiers);
        OnSelecting(GetCellFromPoint(QPoint(client.right(), y), true));
    } else if (point.x() < GetFixedColumnWidth()) {
        OnKeyDown(VK_LEFT, modifiers);
        OnSelecting(GetCellFromPoint(QPoint(GetFixedColumnWidth() + 1, y), true));
    }
}
