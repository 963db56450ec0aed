#pragma once

class CGridCtrl;

// The layout both workspace dialogs give their grid: one heading row and one heading column,
// code and description columns headed by the grid's window text "Code|Description".
void SetUpWorkspaceGrid(CGridCtrl& grid);
// Code a fifth of the client width, the description the rest; again whenever the grid is
// laid out.
void LayOutWorkspaceColumns(CGridCtrl& grid);
// The row the user is on; -1 when there is none.
int CurrentWorkspaceRow(const CGridCtrl& grid);

enum WorkspaceGridColumn : int {
    kWorkspaceCodeColumn = 1,
    kWorkspaceDescriptionColumn = 2,
    kWorkspaceColumnCount = 3,
};
