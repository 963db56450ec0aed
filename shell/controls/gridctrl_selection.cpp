// The focus cell and the selection of cells or whole rows.
#include "shell/controls/gridctrl.h"

#include <algorithm>

// Moves the focus and returns the cell that had it before, so a caller can tell whether anything
// moved. The old and the new position are handled separately, and each half is skipped where
// GetCell finds no cell; SelectAll relies on this when it passes -1, -1.
CGridCtrl::CellId CGridCtrl::SetFocusCell(int row, int column)
{
    const CellId old = m_focusCell;
    const CellId next(row, column);
    if (next == old)
        return old;
    // Stored before any notification or repainting, so code reached from here on already finds the
    // new focus cell, and a nested call for the same cell returns at once.
    m_focusCell = next;
    if (CGridCell* cell = GetCell(old.row, old.col)) {
        SendNotify(old.row, old.col, row, column, GN_FOCUSCHANGING);
        cell->state &= ~CellState::Focused;
        InvalidateCell(old.row, old.col);
        // Headings are repainted only along the axis that changed: going from row 5, column 2 to
        // row 5, column 3 touches the heading cells of columns 2 and 3 but no row heading.
        if (old.col != column)
            for (int fixedRow = 0; fixedRow < m_fixedRows; ++fixedRow)
                InvalidateCell(fixedRow, old.col);
        if (old.row != row)
            for (int fixedColumn = 0; fixedColumn < m_fixedColumns; ++fixedColumn)
                InvalidateCell(old.row, fixedColumn);
    }
    if (CGridCell* cell = GetCell(row, column)) {
        cell->state |= CellState::Focused;
        RedrawCell(row, column);
        if (old.col != column)
            for (int fixedRow = 0; fixedRow < m_fixedRows; ++fixedRow)
                RedrawCell(fixedRow, column);
        if (old.row != row)
            for (int fixedColumn = 0; fixedColumn < m_fixedColumns; ++fixedColumn)
                RedrawCell(row, fixedColumn);
        // The new cell comes first here and the old one second, the reverse of GN_FOCUSCHANGING
        // above.
        SendNotify(row, column, old.row, old.col, GN_FOCUSCHANGED);
    }
    return old;
}

// A focus on a row alone, as SelectRow sets it with column -1, also gives false. True means only
// that EditCell was called.
bool CGridCtrl::EditFocusCell()
{
    if (m_focusCell.row < 0 || m_focusCell.col < 0)
        return false;
    EditCell(m_focusCell.row, m_focusCell.col, 0);
    return true;
}

// Makes cells the set of selected cells, marking and unmarking only what changes, and
// tells the owner when anything did.
void CGridCtrl::ApplySelectedCells(std::set<CellId> cells)
{
    // Both lists are complete before any state changes, so no loop walks m_selectedCells while
    // SetItemState runs. Going from cells A, B to B, C loses A and gains C, and B is left alone.
    std::vector<CellId> lost;
    std::set_difference(m_selectedCells.begin(), m_selectedCells.end(), cells.begin(), cells.end(),
                        std::back_inserter(lost));
    std::vector<CellId> gained;
    std::set_difference(cells.begin(), cells.end(), m_selectedCells.begin(), m_selectedCells.end(),
                        std::back_inserter(gained));
    for (const CellId& cell : lost)
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~CellState::Selected);
    for (const CellId& cell : gained)
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | CellState::Selected);
    if (!lost.empty() || !gained.empty())
        SendNotify(-1, -1, -1, -1, GN_SELCHANGED);
}

// The result is the saved cells plus the range, or the range alone under SingleSelection. A range
// reaching past the last row or column is not clipped but adds nothing at all.
void CGridCtrl::SelectCells(const CellRange& range, bool)
{
    if (!SelectionEnabled)
        return;
    std::set<CellId> cells;
    if (!SingleSelection) {
        for (const CellId& cell : m_savedSelectedCells)
            if (IsValidCell(cell.row, cell.col))
                cells.insert(cell);
    }
    if (range.IsValid() && range.maxRow < GetRowCount(true) && range.maxCol < GetColumnCount()) {
        for (int row = range.minRow; row <= range.maxRow; ++row)
            for (int column = range.minCol; column <= range.maxCol; ++column)
                cells.insert(CellId(row, column));
    }
    ApplySelectedCells(std::move(cells));
}

// Unlike SelectCells this clips its range: with two fixed rows, 0 to 5 becomes 2 to 5, and -1 to
// -1 adds no row. Rows of zero height are passed over.
void CGridCtrl::SelectRows(int firstRow, int lastRow, bool)
{
    if (!SelectionEnabled)
        return;
    std::set<int> rows;
    if (!SingleSelection)
        rows = m_savedSelectedRows;
    const int last = std::min(lastRow, GetRowCount(true) - 1);
    for (int row = std::max(firstRow, m_fixedRows); row <= last; ++row)
        if (m_rowHeights.Size(row) > 0)
            rows.insert(row);
    // The rows in just one of the two sets: from 3, 4 to 4, 5 only rows 3 and 5 are redrawn.
    std::vector<int> changed;
    std::set_symmetric_difference(m_selectedRows.begin(), m_selectedRows.end(), rows.begin(), rows.end(),
                                  std::back_inserter(changed));
    m_selectedRows = std::move(rows);
    for (int row : changed)
        RedrawRow(row);
    if (!changed.empty())
        SendNotify(-1, -1, -1, -1, GN_SELCHANGED);
}

void CGridCtrl::SelectAllCells()
{
    SelectCells(CellRange(m_fixedRows, m_fixedColumns, GetRowCount(true) - 1, GetColumnCount() - 1));
}

void CGridCtrl::SelectAll(bool on)
{
    if (!SelectionEnabled)
        return;
    if (!on) {
        SelectCells(CellRange());
        SelectRows(-1, -1);
        SetFocusCell(-1, -1);
    } else if (RowMode) {
        // Under SingleSelection selecting everything does nothing in row mode, as it would mark
        // several rows.
        if (!SingleSelection)
            SelectRows(m_fixedRows, GetRowCount(true) - 1);
    } else {
        SelectAllCells();
    }
}

void CGridCtrl::OnEditSelectAll()
{
    SelectAll(true);
}

void CGridCtrl::SelectRow(int row, bool single)
{
    if (row == m_focusCell.row)
        return;
    SetFocusCell(row, -1);
    SelectRowsToCell(row, -1, single);
}

void CGridCtrl::SelectRowsToCell(int row, int, bool single)
{
    if (row < m_fixedRows || row >= GetRowCount(true))
        return;
    // Outside row mode a row is selected as its non-fixed cells, and the single argument has no
    // effect.
    if (!RowMode) {
        const int anchor = m_anchorCell.row >= m_fixedRows ? m_anchorCell.row : row;
        SelectCells(CellRange(std::min(anchor, row), m_fixedColumns, std::max(anchor, row), GetColumnCount() - 1));
        return;
    }
    int first = row;
    int last = row;
    // With the anchor at row 7, a call for row 4 takes rows 4 to 7. Without a usable anchor the
    // row stands alone.
    if (!SingleSelection && !single && m_anchorCell.row >= m_fixedRows) {
        first = std::min(m_anchorCell.row, row);
        last = std::max(m_anchorCell.row, row);
    }
    // Nothing to tell when the rows are already exactly the ones that would be selected.
    std::set<int> wanted;
    // This repeats how SelectRows builds its set, so the two must change together; otherwise the
    // row notifications would no longer match what is really selected.
    if (!SingleSelection)
        wanted = m_savedSelectedRows;
    for (int r = first; r <= last; ++r)
        if (m_rowHeights.Size(r) > 0)
            wanted.insert(r);
    if (wanted == m_selectedRows)
        return;
    // Read before SelectRows replaces the set, since both notifications report it. The owner gets
    // GN_ROWSELCHANGING, then GN_SELCHANGED from SelectRows if rows changed, then
    // GN_ROWSELCHANGED.
    const int previousFirst = m_selectedRows.empty() ? -1 : *m_selectedRows.begin();
    SendNotify(row, -1, previousFirst, -1, GN_ROWSELCHANGING);
    SelectRows(first, last);
    SendNotify(row, -1, previousFirst, -1, GN_ROWSELCHANGED);
}

// Edits the set directly: neither SelectionEnabled nor SingleSelection is consulted, fixed rows
// are accepted and no GN_SELCHANGED is sent. The result tells whether the row exists, not whether
// its state changed.
bool CGridCtrl::SetRowSelected(int row, bool on)
{
    if (row < 0 || row >= GetRowCount(true))
        return false;
    if (on)
        m_selectedRows.insert(row);
    else
        m_selectedRows.erase(row);
    RedrawRow(row);
    return true;
}

// Start with -1 and pass each result back in: with rows 2 and 5 selected the calls give 2, 5 and
// then -1.
int CGridCtrl::GetNextSelectedRow(int afterRow) const
{
    const auto next = m_selectedRows.upper_bound(afterRow);
    return next == m_selectedRows.end() ? -1 : *next;
}

CGridCtrl::CellRange CGridCtrl::GetSelectedCellRange() const
{
    // An inverted range, so a loop from minimum to maximum runs zero times.
    if (m_selectedCells.empty())
        return CellRange(GetRowCount(true), GetColumnCount(), -1, -1);
    // The set is ordered by row first, so its ends give the rows, while the columns need the walk
    // below. Cells (2, 5) and (4, 1) give rows 2 to 4 and columns 1 to 5, unselected cells between
    // them included.
    CellRange range(m_selectedCells.begin()->row, GetColumnCount(), m_selectedCells.rbegin()->row, -1);
    for (const CellId& cell : m_selectedCells) {
        range.minCol = std::min(range.minCol, cell.col);
        range.maxCol = std::max(range.maxCol, cell.col);
    }
    return range;
}

CGridCtrl::CellRange CGridCtrl::GetSelectedRowRange() const
{
    if (m_selectedRows.empty())
        return CellRange();
    return CellRange(*m_selectedRows.begin(), -1, *m_selectedRows.rbegin(), -1);
}

// Extends the selection from the anchor to the given cell in the way m_mouseMode says; the heading
// click handlers set that mode before they call this. Other modes leave the selection alone.
void CGridCtrl::OnSelecting(const CellId& cell)
{
    if (!SelectionEnabled)
        return;
    switch (m_mouseMode) {
    case MOUSE_SELECT_ALL:
        SelectAllCells();
        break;
    case MOUSE_SELECT_COL:
        if (cell.col >= m_fixedColumns && cell.col < GetColumnCount()) {
            const int anchor = m_anchorCell.col >= m_fixedColumns ? m_anchorCell.col : cell.col;
            SelectCells(CellRange(m_fixedRows, std::min(anchor, cell.col), GetRowCount(true) - 1,
                                  std::max(anchor, cell.col)));
        }
        break;
    case MOUSE_SELECT_ROW:
        SelectRowsToCell(cell.row, cell.col, false);
        break;
    case MOUSE_SELECT_CELLS:
        if (IsValidCell(cell.row, cell.col) && cell.row >= m_fixedRows && cell.col >= m_fixedColumns) {
            // An anchor on a heading cell counts from the first cell it heads.
            const int anchorRow = std::max(m_anchorCell.row >= 0 ? m_anchorCell.row : cell.row, m_fixedRows);
            // With one fixed row and column, an anchor at (0, 3) and the cell (4, 2) select rows 1
            // to 4 and columns 2 to 3.
            const int anchorColumn = std::max(m_anchorCell.col >= 0 ? m_anchorCell.col : cell.col, m_fixedColumns);
            SelectCells(CellRange(std::min(anchorRow, cell.row), std::min(anchorColumn, cell.col),
                                  std::max(anchorRow, cell.row), std::max(anchorColumn, cell.col)));
        }
        break;
    default:
        break;
    }
}

void CGridCtrl::OnFixedColumnClick(const CellId& cell)
{
    // A cell that is also in a fixed row is in the corner and stands for the whole table.
    m_mouseMode = cell.row < m_fixedRows ? MOUSE_SELECT_ALL : MOUSE_SELECT_ROW;
    OnSelecting(cell);
}

void CGridCtrl::OnFixedRowClick(const CellId& cell)
{
    // In row mode a heading click sorts by its column.
    if (RowMode) {
        SortByHeading(cell);
        return;
    }
    m_mouseMode = cell.col < m_fixedColumns ? MOUSE_SELECT_ALL : MOUSE_SELECT_COL;
    OnSelecting(cell);
}
