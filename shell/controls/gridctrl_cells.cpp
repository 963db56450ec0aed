// The cells: reading and writing them field by field, their text and value, modified marks,
// and what columns and rows carry for the owner.
#include "shell/controls/gridctrl.h"

#include "shell/controls/gridcellvalue.h"

// Gives checked access to single cells by row and column, and keeps each cell's text, value, state
// and selection in step as they change. GetCell turns an index outside the grid into a null
// pointer, so readers fall back to a default and writers return false. Texts are held in a stored
// form: StoreCellReturns is applied on the way in and RestoreCellReturns on the way out. Setting
// the text of a typed cell derives its value, and setting the value derives its text. State
// changes made through SetItemState also maintain m_selectedCells. Column and row records hold
// what the owner attaches, such as the template for new cells and the list behind list cells.
bool CGridCtrl::IsValidCell(int row, int column) const
{
    return row >= 0 && column >= 0 && row < GetRowCount(true) && column < GetColumnCount();
}

CGridCell* CGridCtrl::GetCell(int row, int column) const
{
    if (!IsValidCell(row, column))
        return nullptr;
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].get();
}

// The type_identity_t parameter takes no part in deduction, so Field comes from the member pointer
// alone and the value converts to it. Callers pass redraw as false for fields whose change should
// not repaint the cell.
template <class Field>
bool CGridCtrl::SetCellField(int row, int column, Field CGridCell::*field, const std::type_identity_t<Field>& value,
                             bool redraw)
{
    CGridCell* cell = GetCell(row, column);
    if (!cell)
        return false;
    cell->*field = value;
    if (redraw)
        RefreshCell(CellId(row, column));
    return true;
}

// Row - 1 must already be present in m_cells and the column's record must exist, as both are
// indexed here without a check. The new cell is only returned; placing it in the grid is left to
// the caller.
std::unique_ptr<CGridCell> CGridCtrl::CreateCell(int row, int column)
{
    auto cell = std::make_unique<CGridCell>();
    const bool validColumn = column >= 0 && column < GetColumnCount();
    if (row > 0 && validColumn) {
        const CellRow& above = m_cells[static_cast<std::size_t>(row - 1)];
        // The row above may hold fewer cells than the column index: with 4 cells there and column
        // 4, upper is null and the format becomes 0.
        const CGridCell* upper =
            static_cast<std::size_t>(column) < above.size() ? above[static_cast<std::size_t>(column)].get() : nullptr;
        cell->format = upper ? upper->format : 0;
    }
    cell->font = font();
    // The template goes on last, so whatever it writes replaces the inherited format and the
    // grid's font.
    if (validColumn)
        cell->Apply(m_columnRecords[static_cast<std::size_t>(column)].cellTemplate);
    return cell;
}

void CGridCtrl::DestroyCell(CGridCell* cell, int row, int column)
{
    // The owner is told before the cell is emptied, so its handler can still read the old text and
    // state.
    SendNotify(row, column, -1, -1, GN_CELLDESTROYING);
    EmptyCell(cell, row, column);
}

// The state is reached through row and column but the text through the pointer, so both must name
// the same cell. The value is left alone; ClearSelectedCells resets it separately.
void CGridCtrl::EmptyCell(CGridCell* cell, int row, int column)
{
    // Going through SetItemState rather than writing the field also takes the cell out of
    // m_selectedCells. Every other mark, read-only and modified included, goes too.
    SetItemState(row, column, 0);
    cell->text.clear();
}

QString CGridCtrl::GetItemText(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell ? RestoreCellReturns(cell->text) : QString();
}

oleauto::Variant CGridCtrl::GetItemValue(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->value : oleauto::Variant();
}

QString CGridCtrl::GetItemTextUpper(int row, int column) const
{
    return GetItemText(row, column).toUpper();
}

// The value a typed kind takes from its text.
void CGridCtrl::SetValueFromText(CGridCell& cell)
{
    switch (cell.kind) {
    case CellKind::Text:
    case CellKind::List:
    case CellKind::CheckBox:
    case CellKind::OwnerText:
    case CellKind::Expander:
        // For these kinds the text does not determine the value, so the value already there stays.
        break;
    case CellKind::String:
    case CellKind::Integer:
    case CellKind::Real:
    case CellKind::Date:
    case CellKind::Currency:
        // Parsing needs the text as the user knows it, not its stored form.
        cell.value = ParseCellText(cell.kind, RestoreCellReturns(cell.text));
        break;
    default:
        // A kind not listed above has no known parsing, so it must not keep a value from an
        // earlier text.
        cell.value = oleauto::Variant();
        break;
    }
}

bool CGridCtrl::SetItemText(int row, int column, const QString& text)
{
    CGridCell* cell = GetCell(row, column);
    if (!cell)
        return false;
    // A null text and an empty one are told apart only by this flag.
    cell->noText = text.isNull();
    cell->text = StoreCellReturns(text.isNull() ? QString(QLatin1String("")) : text);
    // Must follow the assignment of the text, which it reads back from the cell.
    SetValueFromText(*cell);
    RefreshCell(CellId(row, column));
    return true;
}

// The text a typed kind shows for its value.
void CGridCtrl::SetTextFromValue(CGridCell& cell, int column)
{
    switch (cell.kind) {
    case CellKind::List:
        cell.text = GetListTextForValue(column, cell.value);
        break;
    case CellKind::String:
    case CellKind::Integer:
    case CellKind::Real:
    case CellKind::Date:
    case CellKind::Currency:
        cell.text = StoreCellReturns(FormatCellValue(cell.kind, cell.kindParam, cell.value));
        break;
    default:
        cell.text.clear();
        break;
    }
    // A text derived from a value counts as present, even when it is empty.
    cell.noText = false;
}

bool CGridCtrl::SetItemValue(int row, int column, const oleauto::Variant& value)
{
    CGridCell* cell = GetCell(row, column);
    if (!cell)
        return false;
    cell->value = value;
    switch (cell->kind) {
    case CellKind::Text:
        // For a plain text cell the value is separate data: the displayed text does not change, so
        // no refresh is needed.
        return true;
    case CellKind::CheckBox:
    case CellKind::OwnerText:
    case CellKind::Expander:
        // The text stays, but the cell is still refreshed below because its value changed.
        break;
    default:
        SetTextFromValue(*cell, column);
        break;
    }
    RefreshCell(CellId(row, column));
    return true;
}

// The first matching entry wins when values repeat. Without a list or a match the result is a null
// string, so a list cell given an unlisted value shows no text.
QString CGridCtrl::GetListTextForValue(int column, const oleauto::Variant& value) const
{
    const ColumnList list = GetColumnList(column);
    if (!list)
        return QString();
    for (const ColumnListEntry& entry : *list) {
        if (SameValue(entry.value, value))
            return entry.text;
    }
    return QString();
}

// The caller fills in row, column and mask beforehand. With restoreReturns false the text comes
// back in its stored form.
bool CGridCtrl::GetItem(ItemInfo& item, bool restoreReturns) const
{
    const CGridCell* cell = GetCell(item.row, item.column);
    if (!cell)
        return false;
    cell->CopyTo(item);
    if (restoreReturns && (item.mask & ItemMask::Text))
        item.text = RestoreCellReturns(item.text);
    return true;
}

// Unlike SetItemText, this does not derive the value from a new text.
bool CGridCtrl::SetItem(const ItemInfo& item)
{
    CGridCell* cell = GetCell(item.row, item.column);
    if (!cell)
        return false;
    cell->Apply(item);
    if (item.mask & ItemMask::Text)
        cell->text = StoreCellReturns(cell->text);
    return true;
}

unsigned CGridCtrl::GetItemState(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->state : 0;
}

// Replaces the whole state, so a caller changing one bit must merge it with GetItemState first.
bool CGridCtrl::SetItemState(int row, int column, unsigned state)
{
    CGridCell* cell = GetCell(row, column);
    if (!cell)
        return false;
    const bool wasSelected = cell->state & CellState::Selected;
    const bool selected = state & CellState::Selected;
    // m_selectedCells is touched only when the selected bit really changes, which keeps it
    // matching the cells' own bits.
    if (wasSelected && !selected)
        m_selectedCells.erase(CellId(row, column));
    else if (selected && !wasSelected)
        m_selectedCells.insert(CellId(row, column));
    cell->state = state;
    RefreshCell(CellId(row, column));
    return true;
}

bool CGridCtrl::IsItemReadOnly(int row, int column) const
{
    return GetItemState(row, column) & CellState::ReadOnly;
}

bool CGridCtrl::SetItemReadOnly(int row, int column, bool readOnly)
{
    const unsigned state = GetItemState(row, column);
    return SetItemState(row, column, readOnly ? state | CellState::ReadOnly : state & ~CellState::ReadOnly);
}

bool CGridCtrl::SetItemNoHighlight(int row, int column, bool noHighlight)
{
    const unsigned state = GetItemState(row, column);
    return SetItemState(row, column, noHighlight ? state | CellState::NoHighlight : state & ~CellState::NoHighlight);
}

// Neither text nor value is converted; the new kind takes effect at the next SetItemText or
// SetItemValue.
bool CGridCtrl::SetItemKind(int row, int column, int kind)
{
    return SetCellField(row, column, &CGridCell::kind, kind, false);
}

int CGridCtrl::GetItemKind(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->kind : CellKind::Text;
}

unsigned CGridCtrl::GetItemFormat(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->format : 0;
}

bool CGridCtrl::SetItemFormat(int row, int column, unsigned format)
{
    return SetCellField(row, column, &CGridCell::format, format, true);
}

QFont CGridCtrl::GetItemFont(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->font : font();
}

bool CGridCtrl::SetItemFont(int row, int column, const QFont& cellFont)
{
    return SetCellField(row, column, &CGridCell::font, cellFont, true);
}

bool CGridCtrl::SetItemBkColour(int row, int column, const QColor& colour)
{
    return SetCellField(row, column, &CGridCell::bkColour, colour, true);
}

bool CGridCtrl::SetItemFgColour(int row, int column, const QColor& colour)
{
    return SetCellField(row, column, &CGridCell::fgColour, colour, true);
}

bool CGridCtrl::SetItemImage(int row, int column, int image)
{
    return SetCellField(row, column, &CGridCell::image, image, true);
}

int CGridCtrl::GetItemImage(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->image : -1;
}

bool CGridCtrl::SetItemEllipsis(int row, int column, int ellipsis)
{
    return SetCellField(row, column, &CGridCell::ellipsis, ellipsis, true);
}

int CGridCtrl::GetItemParam(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->param : 0;
}

bool CGridCtrl::SetItemParam(int row, int column, int param)
{
    return SetCellField(row, column, &CGridCell::param, param, false);
}

// An index outside the grid has state 0 and so counts as not read-only; check IsValidCell first,
// as PasteText does.
bool CGridCtrl::IsCellEditable(int row, int column) const
{
    return EditingEnabled && !IsItemReadOnly(row, column);
}

// A row or column of 0 or less asks about the grid as a whole, not about a cell.
bool CGridCtrl::IsModified(int row, int column) const
{
    if (row <= 0 || column <= 0)
        return m_modified;
    return GetItemState(row, column) & CellState::Modified;
}

// Marking cell (2, 3) also marks the grid. Unmarking it leaves the grid's flag as it was, while
// SetModified(false, -1, -1) resets the flag and with it every cell's mark.
void CGridCtrl::SetModified(bool modified, int row, int column)
{
    if (row > 0 && column > 0) {
        const unsigned state = GetItemState(row, column);
        SetItemState(row, column, modified ? state | CellState::Modified : state & ~CellState::Modified);
        if (modified)
            m_modified = true;
    } else {
        m_modified = modified;
    }
    if (!m_modified)
        ClearAllModifiedMarks();
}

void CGridCtrl::ClearAllModifiedMarks()
{
    for (int row = 0; row < GetRowCount(true); ++row) {
        for (int column = 0; column < GetColumnCount(); ++column) {
            const unsigned state = GetItemState(row, column);
            // Only marked cells are written, which spares the others a refresh.
            if (state & CellState::Modified)
                SetItemState(row, column, state & ~CellState::Modified);
        }
    }
}

// Relies on m_columnRecords having an entry for every column that GetColumnCount reports. Null
// means there is no such column, and the setters below then do nothing.
CGridCtrl::ColumnRecord* CGridCtrl::ColumnRecordAt(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return nullptr;
    return &m_columnRecords[static_cast<std::size_t>(column)];
}

const CGridCtrl::ColumnRecord* CGridCtrl::ColumnRecordAt(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return nullptr;
    return &m_columnRecords[static_cast<std::size_t>(column)];
}

// Read by CreateCell, so a new template affects cells created later and not those already there.
void CGridCtrl::SetColumnTemplate(int column, const ItemInfo& cellTemplate)
{
    if (ColumnRecord* record = ColumnRecordAt(column))
        record->cellTemplate = cellTemplate;
}

// List cells keep the text they have; the new list is consulted at the next SetItemValue.
void CGridCtrl::SetColumnList(int column, const ColumnList& list)
{
    if (ColumnRecord* record = ColumnRecordAt(column))
        record->list = list;
}

CGridCtrl::ColumnList CGridCtrl::GetColumnList(int column) const
{
    const ColumnRecord* record = ColumnRecordAt(column);
    return record ? record->list : ColumnList();
}

void CGridCtrl::SetColumnData(int column, const oleauto::Variant& data)
{
    if (ColumnRecord* record = ColumnRecordAt(column))
        record->data = data;
}

oleauto::Variant CGridCtrl::GetColumnData(int column) const
{
    const ColumnRecord* record = ColumnRecordAt(column);
    return record ? record->data : oleauto::Variant();
}

void CGridCtrl::SetColumnValue(int column, int flags)
{
    if (ColumnRecord* record = ColumnRecordAt(column))
        record->flags = flags;
}

int CGridCtrl::GetColumnValue(int column) const
{
    const ColumnRecord* record = ColumnRecordAt(column);
    return record ? record->flags : 0;
}

// An index outside the grid is ignored silently, and GetRowData answers it with an empty variant.
void CGridCtrl::SetRowData(int row, const oleauto::Variant& data)
{
    if (row >= 0 && row < GetRowCount(true))
        m_rowRecords[static_cast<std::size_t>(row)].data = data;
}

oleauto::Variant CGridCtrl::GetRowData(int row) const
{
    if (row < 0 || row >= GetRowCount(true))
        return oleauto::Variant();
    return m_rowRecords[static_cast<std::size_t>(row)].data;
}
