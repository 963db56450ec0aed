#pragma once

class QDialog;

// An answer for the look-up-table editor (ScopedModalRunner) in place of the user: adds a
// table with New and presses OK, so the caller ends on the new table.
int AddTableAndAccept(QDialog& dialog);
