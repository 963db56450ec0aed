/*
 * Prepares the grid that lists workspaces and tells which workspace row has the focus. The column
 * layout runs once during setup and again on each resize.
 */
#include "document/workspaces/workspacegrid.h"

#include "foundation/text/fieldtext.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/gridctrl.h"
#include "shell/controls/resizefollower.h"

#include <QObject>

namespace {

void LayOutColumns(CGridCtrl& grid)
{
    // A fifth in whole pixels: a viewport 502 wide gives 100.
    grid.SetColumnWidth(kWorkspaceCodeColumn, grid.viewport()->width() / 5);
    grid.ApplyFillMode();
}

} // namespace

void SetUpWorkspaceGrid(CGridCtrl& grid)
{
    grid.SetDlgCtrlID(kWorkspaceGridId);
    SetDialogItemId(&grid, kWorkspaceGridId);
    // Set before the headings are taken from it below; a translation has to keep the bar between
    // the two words.
    grid.setWindowTitle(QObject::tr("Code|Description"));
    grid.RowMode = true;
    grid.SingleSelection = true;
    grid.ColumnResizeAllowed = true;
    grid.HeaderClickEnabled = false;
    grid.SetColumnCount(kWorkspaceColumnCount);
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    const QSize units = DialogBaseUnits();
    // Dialog units: 9 vertical and 6.5 horizontal ones. Base units of 8 by 16 give a row 18 pixels
    // high and a heading column 13 wide.
    grid.SetRowHeight(0, units.height() * 9 / 8);
    grid.SetColumnWidth(0, static_cast<int>(units.width() * 6.5 / 4));
    QString headings = grid.windowTitle();
    for (int column = kWorkspaceCodeColumn; column < kWorkspaceColumnCount; ++column)
        grid.SetItemText(0, column, ExtractField(headings, QLatin1Char('|')));
    LayOutColumns(grid);
    grid.SetFillColumn(kWorkspaceDescriptionColumn);
    // The code column keeps a fifth of the grid whenever the grid's size changes.
    FollowResize(*grid.viewport(), [&grid] { LayOutColumns(grid); });
}

int CurrentWorkspaceRow(const CGridCtrl& grid)
{
    // Row 0 is the heading and a grid without focus reports a negative row; both fail the first
    // test and give -1.
    const int row = grid.GetFocusCell().row;
    return row >= grid.GetFixedRowCount() && row < grid.GetRowCount() ? row : -1;
}
