#pragma once

class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QPushButton;

// Adds the dialog's OK and Cancel buttons, with their item ids 1 and 2, at the end of the
// button row: OK is the default button, Cancel rejects the dialog. Returns OK, for the
// dialog to connect to its own check.
QPushButton* AddOkCancelButtons(QDialog& dialog, QHBoxLayout& row);

// The same buttons on a row of their own at the right, appended to the dialog's column; OK
// accepts the dialog (through its own accept, which may refuse).
QPushButton* AddOkCancelRow(QDialog& dialog, QBoxLayout& column);
