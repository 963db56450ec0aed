#include "document/workspaces/workspacegrid.h"

#include "foundation/text/fieldtext.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/gridctrl.h"

#include <QEvent>
#include <QObject>

namespace {

void LayOutColumns(CGridCtrl& grid)
{
    grid.SetColumnWidth(kWorkspaceCodeColumn, grid.viewport()->width() / 5);
    grid.ApplyFillMode();
}

// Keeps the code column at a fifth of the grid whenever the grid's size changes.
class ColumnLayout : public QObject {
public:
    explicit ColumnLayout(CGridCtrl& grid)
        : QObject(&grid)
        , m_grid(grid)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            LayOutColumns(m_grid);
        return QObject::eventFilter(watched, event);
    }

private:
    CGridCtrl& m_grid;
};

} // namespace

void SetUpWorkspaceGrid(CGridCtrl& grid)
{
    grid.SetDlgCtrlID(kWorkspaceGridId);
    SetDialogItemId(&grid, kWorkspaceGridId);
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
    grid.SetRowHeight(0, units.height() * 9 / 8);
    grid.SetColumnWidth(0, static_cast<int>(units.width() * 6.5 / 4));
    QString headings = grid.windowTitle();
    for (int column = kWorkspaceCodeColumn; column < kWorkspaceColumnCount; ++column)
        grid.SetItemText(0, column, ExtractField(headings, QLatin1Char('|')));
    LayOutColumns(grid);
    grid.SetFillColumn(kWorkspaceDescriptionColumn);
    grid.viewport()->installEventFilter(new ColumnLayout(grid));
}

int CurrentWorkspaceRow(const CGridCtrl& grid)
{
    const int row = grid.GetFocusCell().row;
    return row >= grid.GetFixedRowCount() && row < grid.GetRowCount() ? row : -1;
}
