#pragma once

#include "shell/controls/gridctrl.h"

#include <QString>

namespace detailstest {

// Types the text into the cell as the grid's in-place editor reports it: the cell takes the
// text, the owner hears the end of the edit, and an edited new-entry row makes way for a new one.
inline void TypeIntoCell(CGridCtrl& grid, int row, int column, const QString& text)
{
    const bool newEntry = grid.HasNewEntryRow() && row == grid.GetRowCount(true) - 1;
    grid.OnEndEditText(row, column, text);
    CGridCtrl::NotifyRecord record;
    record.hdr.code = CGridCtrl::GN_ENDEDIT;
    record.row = row;
    record.column = column;
    emit grid.notify(record);
    if (newEntry)
        grid.SetRowCount(grid.GetRowCount(true));
}

} // namespace detailstest
