// Rows and columns: counts, fixed headings, the new-entry row, insertion, deletion,
// exchange, sizes and the two fill modes.
#include "shell/controls/gridctrl.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Builds a new set from what shift returns for each entry: an empty optional drops the entry, and
// two entries moved to the same place become one. Elements of a std::set can't be changed in
// place, hence the rebuild. Dropping row 2 from {1, 2, 4} this way gives {1, 3}.
template <typename Set, typename Shift>
Set Remapped(const Set& set, Shift shift)
{
    Set result;
    for (const auto& entry : set) {
        auto moved = shift(entry);
        if (moved)
            result.insert(*moved);
    }
    return result;
}

} // namespace

// The count comes from m_rowHeights, so it stays at the old value while rows are being destroyed
// and changes only when the heights are resized, erased or cleared.
int CGridCtrl::GetRowCount(bool withNewEntry) const
{
    const int rows = m_rowHeights.Count();
    // After DeleteAllItems the new-entry row is still switched on but not there yet.
    return (m_newEntryRow && !withNewEntry && rows > 0) ? rows - 1 : rows;
}

// Does nothing while redrawing is off. Code that switches it off must finish with SetRedraw, which
// catches up on the repaint and, if asked, the scroll bars.
void CGridCtrl::StructureChanged()
{
    if (!m_redraw)
        return;
    ResetScrollBars();
    viewport()->update();
}

// Empties a row but leaves its slot in m_cells, its record and its height; the caller removes
// those afterwards. The owner's notification and OnRowDeleting come first, while the row's cells
// can still be read.
void CGridCtrl::DestroyRow(int row)
{
    SendNotify(row, -1, -1, -1, GN_ROWDELETING);
    OnRowDeleting(row);
    CellRow& cells = m_cells[static_cast<std::size_t>(row)];
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        if (CGridCell* cell = cells[static_cast<std::size_t>(column)].get())
            DestroyCell(cell, row, column);
    }
    cells.clear();
}

void CGridCtrl::ClearSelection()
{
    // Walks a copy, so the loop stays valid if SetItemState changes m_selectedCells. The saved
    // selection is left alone; callers that need it gone clear it themselves.
    for (const CellId& cell : std::set<CellId>(m_selectedCells))
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~CellState::Selected);
    m_selectedCells.clear();
    m_selectedRows.clear();
}

void CGridCtrl::RemapSelection(const CellRemap& cellMap, const RowRemap& rowMap)
{
    m_selectedCells = Remapped(m_selectedCells, cellMap);
    m_savedSelectedCells = Remapped(m_savedSelectedCells, cellMap);
    // Without a row map the selected rows stay as they are, which is what SwapColumns wants:
    // exchanging columns moves no row.
    if (!rowMap)
        return;
    m_selectedRows = Remapped(m_selectedRows, rowMap);
    m_savedSelectedRows = Remapped(m_savedSelectedRows, rowMap);
}

// Moves selection entries of rows at or after from by the given number of rows, in the
// current and the saved selection.
void CGridCtrl::ShiftSelectionRows(int from, int by)
{
    // An insertion at row 3 turns selected rows {2, 3, 5} into {2, 4, 6}, so the selection stays
    // with its old rows and the new row is in neither set.
    RemapSelection(
        [from, by](const CellId& cell) {
            return std::optional<CellId>(cell.row >= from ? CellId(cell.row + by, cell.col) : cell);
        },
        [from, by](int row) { return std::optional<int>(row >= from ? row + by : row); });
}

// Takes a deleted row out of the selection and moves the rows after it up.
void CGridCtrl::DropSelectionRow(int row)
{
    const auto dropCell = [row](const CellId& cell) {
        if (cell.row == row)
            return std::optional<CellId>();
        return std::optional<CellId>(cell.row > row ? CellId(cell.row - 1, cell.col) : cell);
    };
    const auto dropRow = [row](int selected) {
        if (selected == row)
            return std::optional<int>();
        return std::optional<int>(selected > row ? selected - 1 : selected);
    };
    RemapSelection(dropCell, dropRow);
}

// Sets the number of rows without counting the new-entry row. Cells, row records and heights are
// resized together, since all three are indexed by the same row number.
bool CGridCtrl::SetRowCount(int rows)
{
    if (rows < 0)
        return false;
    // With the new-entry row on, 5 rows mean a target of 6. When shrinking, the rows from target
    // on are destroyed and whichever row then comes last serves as the new-entry row.
    const int target = rows + (m_newEntryRow ? 1 : 0);
    const int current = GetRowCount(true);
    if (target == current)
        return true;
    m_fixedRows = std::min(m_fixedRows, target);
    // The focus is taken away while its cell still exists, before the rows are destroyed.
    if (m_focusCell.row >= target)
        SetFocusCell(-1, -1);
    for (int row = target; row < current; ++row)
        DestroyRow(row);
    m_cells.resize(static_cast<std::size_t>(target));
    m_rowRecords.resize(static_cast<std::size_t>(target));
    m_rowHeights.Resize(target, DefaultRowHeight);
    if (target < current) {
        const auto keep = [target](int row) { return row < target ? std::optional<int>(row) : std::optional<int>(); };
        m_selectedRows = Remapped(m_selectedRows, keep);
        m_savedSelectedRows = Remapped(m_savedSelectedRows, keep);
    }
    const int columns = GetColumnCount();
    // Only the added rows get new cells; rows below current keep theirs.
    for (int row = current; row < target; ++row) {
        CellRow& cells = m_cells[static_cast<std::size_t>(row)];
        cells.resize(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column)
            cells[static_cast<std::size_t>(column)] = CreateCell(row, column);
    }
    StructureChanged();
    return true;
}

// Works over every row, the new-entry row included. Surplus cells are destroyed first, then
// records and widths are resized, and only then are new cells created, so CreateCell runs when its
// column already has a record and a width.
bool CGridCtrl::SetColumnCount(int columns)
{
    if (columns < 0)
        return false;
    const int current = GetColumnCount();
    if (columns == current)
        return true;
    m_fixedColumns = std::min(m_fixedColumns, columns);
    if (m_focusCell.col >= columns)
        SetFocusCell(-1, -1);
    // A sort key or a fill column must not name a column that no longer exists, so keys of removed
    // columns go and filling is switched off if its column is among them.
    std::erase_if(m_sortKeys, [columns](const SortKey& key) { return key.column >= columns; });
    if (columns < current && FillMode == 1 && FillColumn >= columns)
        FillMode = 0;
    const int rows = GetRowCount(true);
    if (columns < current) {
        // DestroyCell needs the cell at its old address, so this runs before the rows are cut to
        // the new length below.
        for (int row = 0; row < rows; ++row) {
            for (int column = columns; column < current; ++column) {
                if (CGridCell* cell = GetCell(row, column))
                    DestroyCell(cell, row, column);
            }
        }
        const auto keep = [columns](const CellId& cell) {
            return cell.col < columns ? std::optional<CellId>(cell) : std::optional<CellId>();
        };
        m_savedSelectedCells = Remapped(m_savedSelectedCells, keep);
    }
    m_columnRecords.resize(static_cast<std::size_t>(columns));
    m_columnWidths.Resize(columns, DefaultColumnWidth);
    for (int row = 0; row < rows; ++row) {
        CellRow& cells = m_cells[static_cast<std::size_t>(row)];
        cells.resize(static_cast<std::size_t>(columns));
        for (int column = current; column < columns; ++column)
            cells[static_cast<std::size_t>(column)] = CreateCell(row, column);
    }
    // The set of columns sharing the client width has changed, so the fill widths are worked out
    // again before the repaint.
    ApplyFillMode();
    StructureChanged();
    return true;
}

// Adds rows when there are fewer than the wanted number of headings; the new-entry row does not
// count towards them. Lowering the number only turns headings back into ordinary rows and deletes
// nothing.
bool CGridCtrl::SetFixedRowCount(int rows)
{
    if (rows < 0)
        return false;
    if (GetRowCount(false) < rows && !SetRowCount(rows))
        return false;
    // A focus cell that would end up inside the headings is given up. The same holds for columns
    // in SetFixedColumnCount.
    if (m_focusCell.row >= 0 && m_focusCell.row < rows)
        SetFocusCell(-1, -1);
    m_fixedRows = rows;
    StructureChanged();
    return true;
}

bool CGridCtrl::SetFixedColumnCount(int columns)
{
    if (columns < 0)
        return false;
    if (GetColumnCount() < columns && !SetColumnCount(columns))
        return false;
    if (m_focusCell.col >= 0 && m_focusCell.col < columns)
        SetFocusCell(-1, -1);
    m_fixedColumns = columns;
    StructureChanged();
    return true;
}

void CGridCtrl::SetNewEntryRow(bool on)
{
    if (on == m_newEntryRow)
        return;
    if (on) {
        // The flag has to change after this call, because SetRowCount adds one row itself when it
        // is on. With 5 rows, SetRowCount(6) gives 6; with the flag already set it would give 7.
        SetRowCount(GetRowCount(true) + 1);
        m_newEntryRow = true;
    } else {
        // Here the flag goes off first. With 6 rows in all, SetRowCount(5) then removes the last
        // one; with the flag still on the target would be 6 and nothing would happen.
        m_newEntryRow = false;
        SetRowCount(GetRowCount(true) - 1);
    }
}

// Returns the index of the new row, or -1 when before lies past the last ordinary row. A negative
// before appends, yet still ahead of the new-entry row: with 4 rows and a new-entry row at index
// 4, the new row takes index 4 and the new-entry row moves to 5.
int CGridCtrl::InsertRow(const QString& heading, int before)
{
    if (before > GetRowCount(false))
        return -1;
    // The heading is written to column 0, so at least one column must exist.
    if (GetColumnCount() == 0)
        SetColumnCount(1);
    // A grid emptied by DeleteAllItems gets its new-entry row back before the first row.
    if (m_newEntryRow && GetRowCount(true) == 0)
        SetRowCount(0);
    const int rows = GetRowCount(false);
    const int index = before < 0 ? rows : before;
    const int columns = GetColumnCount();
    // Record, cells and height go in at the same index to keep the three arrays in step; the cells
    // are created only after that, so that CreateCell finds a complete row.
    m_rowRecords.insert(m_rowRecords.begin() + index, RowRecord());
    m_cells.insert(m_cells.begin() + index, CellRow(static_cast<std::size_t>(columns)));
    m_rowHeights.Insert(index, DefaultRowHeight);
    CellRow& cells = m_cells[static_cast<std::size_t>(index)];
    for (int column = 0; column < columns; ++column)
        cells[static_cast<std::size_t>(column)] = CreateCell(index, column);
    SetItemText(index, 0, heading);

    // A focus cell further down keeps its cell, and only its row number grows.
    if (m_focusCell.row > index) {
        ++m_focusCell.row;
    } else if (m_focusCell.row == index && m_focusCell.col >= 0) {
        // The focus index now names the new row: its mark moves there from the row that
        // was pushed down.
        CGridCell* pushed = GetCell(index + 1, m_focusCell.col);
        pushed->state &= ~CellState::Focused;
        GetCell(index, m_focusCell.col)->state |= CellState::Focused;
    }
    ShiftSelectionRows(index, 1);
    StructureChanged();
    return index;
}

// Refuses the new-entry row, since the range check leaves it out of the count.
bool CGridCtrl::DeleteRow(int row)
{
    if (row < 0 || row >= GetRowCount(false))
        return false;
    // Editing ends while the row and its cell still exist and the indexes are still valid.
    EndEditing();
    DestroyRow(row);
    m_cells.erase(m_cells.begin() + row);
    m_rowRecords.erase(m_rowRecords.begin() + row);
    m_rowHeights.Erase(row);
    if (m_fixedRows > row)
        --m_fixedRows;
    // The focus address is changed directly, not through SetFocusCell, because the row's cells are
    // already gone at this point.
    if (m_focusCell.row == row)
        m_focusCell = CellId();
    else if (m_focusCell.row > row)
        --m_focusCell.row;
    DropSelectionRow(row);
    StructureChanged();
    return true;
}

bool CGridCtrl::DeleteNonFixedRows()
{
    m_savedSelectedCells.clear();
    m_savedSelectedRows.clear();
    EndEditing();
    ClearSelection();
    SetFocusCell(-1, -1);
    // With redrawing off, each DeleteRow skips its scroll bar reset and repaint; SetRedraw below
    // does both once and restores the caller's setting, so a grid that was not redrawing stays
    // that way.
    const bool redraw = m_redraw;
    m_redraw = false;
    // Goes from the bottom up, so the rows still to be deleted keep their indexes. The new-entry
    // row is not counted and survives.
    for (int row = GetRowCount(false) - 1; row >= m_fixedRows; --row)
        DeleteRow(row);
    SetScrollPos(SB_VERT, 0);
    SetFocusCell(-1, -1);
    SetRedraw(redraw, true);
    return true;
}

// Removes columns and headings as well as rows. m_newEntryRow keeps its value, so the next
// InsertRow or SetRowCount brings that row back.
bool CGridCtrl::DeleteAllItems()
{
    FillMode = 0;
    EndEditing();
    ClearSelection();
    m_savedSelectedCells.clear();
    m_savedSelectedRows.clear();
    SetFocusCell(-1, -1);
    m_columnRecords.clear();
    for (int row = 0; row < GetRowCount(true); ++row)
        DestroyRow(row);
    m_cells.clear();
    m_rowRecords.clear();
    m_rowHeights.Clear();
    m_columnWidths.Clear();
    m_sortKeys.clear();
    SetScrollPos(SB_VERT, 0);
    m_fixedRows = 0;
    m_fixedColumns = 0;
    StructureChanged();
    return true;
}

// Exchanges whole rows, the new-entry row included if asked. State bits travel inside the cells,
// so only the addresses kept outside them, focus and selection, need changing. The total height
// stays the same, so a repaint is enough.
void CGridCtrl::SwapRows(int a, int b)
{
    const int rows = GetRowCount(true);
    if (a == b || a < 0 || b < 0 || a >= rows || b >= rows)
        return;
    std::swap(m_cells[static_cast<std::size_t>(a)], m_cells[static_cast<std::size_t>(b)]);
    if (m_focusCell.row == a)
        m_focusCell.row = b;
    else if (m_focusCell.row == b)
        m_focusCell.row = a;
    const auto swapCell = [a, b](const CellId& cell) {
        const int row = cell.row == a ? b : cell.row == b ? a : cell.row;
        return std::optional<CellId>(CellId(row, cell.col));
    };
    const auto swapRow = [a, b](int row) { return std::optional<int>(row == a ? b : row == b ? a : row); };
    RemapSelection(swapCell, swapRow);
    std::swap(m_rowRecords[static_cast<std::size_t>(a)], m_rowRecords[static_cast<std::size_t>(b)]);
    m_rowHeights.Swap(a, b);
    if (m_redraw)
        viewport()->update();
}

void CGridCtrl::SwapColumns(int a, int b)
{
    const int columns = GetColumnCount();
    if (a == b || a < 0 || b < 0 || a >= columns || b >= columns)
        return;
    const int rows = GetRowCount(false);
    for (int row = 0; row < rows; ++row)
        std::swap(m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(a)],
                  m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(b)]);
    if (m_newEntryRow) {
        // The new-entry row keeps its cells in place; its focus and selection marks follow
        // the focus and selection, which change columns like every other row's.
        constexpr unsigned marks = CellState::Focused | CellState::Selected;
        CGridCell* first = GetCell(rows, a);
        CGridCell* second = GetCell(rows, b);
        const unsigned firstMarks = first->state & marks;
        first->state = (first->state & ~marks) | (second->state & marks);
        second->state = (second->state & ~marks) | firstMarks;
    }
    if (m_focusCell.col == a)
        m_focusCell.col = b;
    else if (m_focusCell.col == b)
        m_focusCell.col = a;
    const auto swapCell = [a, b](const CellId& cell) {
        const int column = cell.col == a ? b : cell.col == b ? a : cell.col;
        return std::optional<CellId>(CellId(cell.row, column));
    };
    RemapSelection(swapCell, nullptr);
    std::swap(m_columnRecords[static_cast<std::size_t>(a)], m_columnRecords[static_cast<std::size_t>(b)]);
    m_columnWidths.Swap(a, b);
    if (m_redraw)
        viewport()->update();
}

// Returns -1 for a row that does not exist, as 0 is a valid height.
int CGridCtrl::GetRowHeight(int row) const
{
    return (row < 0 || row >= GetRowCount(true)) ? -1 : m_rowHeights.Size(row);
}

int CGridCtrl::GetColumnWidth(int column) const
{
    return (column < 0 || column >= GetColumnCount()) ? -1 : m_columnWidths.Size(column);
}

bool CGridCtrl::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= GetRowCount(true) || height < 0)
        return false;
    m_rowHeights.SetSize(row, height);
    StructureChanged();
    return true;
}

// While columns are scaled, the next ApplyFillMode replaces a width set here for a column that is
// not fixed, because it works from baseWidth.
bool CGridCtrl::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount() || width < 0)
        return false;
    m_columnWidths.SetSize(column, width);
    StructureChanged();
    return true;
}

// Measures every row, headings and new-entry row included. The 2 extra pixels are added to the
// minimum too: a minimum of 50 over a widest cell of 40 gives 52.
bool CGridCtrl::AutoSizeColumn(int column, int minimumWidth)
{
    if (column < 0 || column >= GetColumnCount())
        return false;
    int width = minimumWidth;
    for (int row = 0; row < GetRowCount(true); ++row)
        width = std::max(width, GetCellExtent(row, column).width());
    m_columnWidths.SetSize(column, width + 2);
    StructureChanged();
    return true;
}

bool CGridCtrl::AutoSizeRow(int row, int minimumHeight)
{
    if (row < 0 || row >= GetRowCount(true))
        return false;
    int height = minimumHeight;
    for (int column = 0; column < GetColumnCount(); ++column)
        height = std::max(height, GetCellExtent(row, column).height());
    m_rowHeights.SetSize(row, height + 2);
    StructureChanged();
    return true;
}

void CGridCtrl::AutoSizeColumns()
{
    for (int column = 0; column < GetColumnCount(); ++column)
        AutoSizeColumn(column, 0);
}

// -1 stands for the last column; in a grid without columns it is still -1 after the subtraction
// and is refused.
bool CGridCtrl::SetFillColumn(int column)
{
    const int columns = GetColumnCount();
    if (column == -1)
        column = columns - 1;
    if (column < 0 || column >= columns)
        return false;
    FillMode = 1;
    FillColumn = column;
    ApplyFillMode();
    if (m_redraw)
        viewport()->update();
    return true;
}

bool CGridCtrl::SetScaleColumns()
{
    // The present widths become the proportions. ApplyFillMode always starts from them and not
    // from its own last result, so rounding does not build up over repeated resizing.
    for (int column = m_fixedColumns; column < GetColumnCount(); ++column)
        m_columnRecords[static_cast<std::size_t>(column)].baseWidth = m_columnWidths.Size(column);
    FillMode = 2;
    ApplyFillMode();
    if (m_redraw)
        viewport()->update();
    return true;
}

void CGridCtrl::ApplyFillMode()
{
    const int columns = GetColumnCount();
    const int available = ClientWidth() - GetFixedColumnWidth();
    if (FillMode == 1 && FillColumn >= 0 && FillColumn < columns) {
        int others = m_columnWidths.Sum(m_fixedColumns, columns);
        if (FillColumn >= m_fixedColumns)
            others -= m_columnWidths.Size(FillColumn);
        // With 300 available and columns of 80, 100 and 60, filling the second leaves 300 - 140 =
        // 160 for it. When nothing is left the column keeps its width.
        const int left = available - others;
        if (left > 0)
            m_columnWidths.SetSize(FillColumn, left);
    } else if (FillMode == 2) {
        long long baseSum = 0;
        for (int column = m_fixedColumns; column < columns; ++column)
            baseSum += m_columnRecords[static_cast<std::size_t>(column)].baseWidth;
        long long left = available;
        for (int column = m_fixedColumns; column < columns; ++column) {
            const int base = m_columnRecords[static_cast<std::size_t>(column)].baseWidth;
            // Each column takes its part of what is still left, so the rounding remainder is
            // passed on and the widths add up exactly: 100 over three equal bases gives 33, 33 and
            // 34. If all bases are 0, the first column takes everything. The 64-bit type keeps the
            // product from overflowing, and a negative share becomes width 0.
            const long long share = baseSum == 0 ? left : left * base / baseSum;
            baseSum -= base;
            left -= share;
            m_columnWidths.SetSize(column, static_cast<int>(std::max(share, 0LL)));
        }
    }
    ResetScrollBars();
}

// Returns the previous setting so that callers can restore it. Only the change from off to on
// repaints.
bool CGridCtrl::SetRedraw(bool on, bool resetScrollBars)
{
    const bool previous = m_redraw;
    m_redraw = on;
    if (on && !previous)
        viewport()->update();
    if (resetScrollBars)
        ResetScrollBars();
    return previous;
}
