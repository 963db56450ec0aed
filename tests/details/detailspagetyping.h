#pragma once

#include "shell/controls/gridctrl.h"
#include "shell/controls/menulist.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QWidget>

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

// Gives the grid the keyboard focus in its shown window, as a click into it does.
inline void FocusGrid(QWidget& window, CGridCtrl& grid)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    grid.setFocus();
    QApplication::processEvents();
}

// Makes the entry of that text current as the user's choice from the menu does.
inline void ChooseMenuEntry(CMenuList& list, const QString& text)
{
    for (const CMenuList::Item& item : list.Items())
        if (item.text == text) {
            list.SetValue(item.value);
            NMHDR header;
            header.code = CMenuList::NotifyChoice;
            emit list.notify(header);
            return;
        }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

} // namespace detailstest
