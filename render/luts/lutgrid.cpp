/*
 * Ties each data row to its own copy of an entry by a number kept as the row's data: the copy's
 * index in a vector. Appending stores the copy first and then writes its index into the new row,
 * and lookups go from row to number to copy. The vector never shrinks, so an index stays good as
 * long as its row lives.
 */
#include "render/luts/lutgrid.h"

#include "foundation/text/fieldtext.h"
#include "shell/controls/dialogunits.h"

CLutGrid::CLutGrid(const QString& heading, QWidget* parent)
    : CGridCtrl(parent)
{
    setWindowTitle(heading);
    RowMode = true;
    SingleSelection = true;
    HeaderClickEnabled = false;
    SetColumnCount(kNameColumn + 1);
    SetRowCount(1);
    SetFixedRowCount(1);
    SetFixedColumnCount(1);
    const QSize units = DialogBaseUnits();
    SetRowHeight(0, units.height() * 9 / 8);
    SetColumnWidth(0, static_cast<int>(units.width() * 6.5 / 4));
    QString fields = heading;
    SetItemText(0, kNameColumn, ExtractField(fields, QLatin1Char('|')));
    SetFillColumn(kNameColumn);
}

int CLutGrid::AppendEntry(const LutEntry& entry)
{
    m_copies.push_back(std::make_unique<LutEntry>(entry));
    const int row = InsertRow(QString());
    SetRowData(row, oleauto::Variant(static_cast<std::int32_t>(m_copies.size() - 1)));
    SetItemText(row, kNameColumn, entry.name);
    return row;
}

LutEntry* CLutGrid::EntryAt(int row) const
{
    if (row < GetFixedRowCount() || row >= GetRowCount())
        return nullptr;
    const oleauto::Variant data = GetRowData(row);
    if (data.vt() != VT_I4)
        return nullptr;
    // A negative number turns into a huge unsigned index here and fails the bounds test below.
    const auto index = static_cast<std::size_t>(data.get().lVal);
    return index < m_copies.size() ? m_copies[index].get() : nullptr;
}

int CLutGrid::SelectedRow() const
{
    const int row = GetFocusCell().row;
    return row >= GetFixedRowCount() && row < GetRowCount() ? row : -1;
}

void CLutGrid::GoToRow(int row)
{
    SelectCells(CellRange());
    SelectRows(row, row);
    SetFocusCell(row, kNameColumn);
    EnsureVisible(row, kNameColumn);
}

void CLutGrid::OnRowDeleting(int row)
{
    // The slot is emptied, not erased, because erasing would shift the indexes other rows hold:
    // after deleting the row of copy 1 out of 0 to 2, index 2 still finds its copy.
    const oleauto::Variant data = GetRowData(row);
    if (row >= GetFixedRowCount() && data.vt() == VT_I4 && static_cast<std::size_t>(data.get().lVal) < m_copies.size())
        m_copies[static_cast<std::size_t>(data.get().lVal)].reset();
    CGridCtrl::OnRowDeleting(row);
}
