#pragma once

class CGridCtrl;

// The grid both workspace dialogs show, item 3517: one heading row and one heading column,
// code and description columns headed by the grid's window text "Code|Description". The code
// takes a fifth of the client width and the description the rest, whenever the grid's size
// changes.
void SetUpWorkspaceGrid(CGridCtrl& grid);
// The row the user is on; -1 when there is none.
int CurrentWorkspaceRow(const CGridCtrl& grid);

inline constexpr int kWorkspaceGridId = 3517;

enum WorkspaceGridColumn : int {
    kWorkspaceCodeColumn = 1,
    kWorkspaceDescriptionColumn = 2,
    kWorkspaceColumnCount = 3,
};
