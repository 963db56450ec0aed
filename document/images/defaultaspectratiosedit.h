#pragma once

class QWidget;

// The user edits the program-wide guides (GetDefaultAspectRatios), which new job files without
// a workspace start from, in the guides dialog over the parent; solidLines is the program's
// guide style, shown and handed back as the user left it. On OK the set is replaced and saved
// (SetDefaultAspectRatios) and the answer is true; otherwise nothing changes.
bool EditDefaultAspectRatios(QWidget* parent, bool& solidLines);
