#pragma once

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QString;
class QWidget;

// The buttons of the image dialogs, found by their item ids.

// A new push button of the dialog with the item id; Enter does not press it.
QPushButton* AddCommandButton(QWidget* dialog, int id, const QString& text);
// The dialog's push button of the item id; null when there is none.
QPushButton* CommandButton(const QWidget* dialog, int id);
// OK (id 1, the default) and Cancel (id 2), which accept and reject the dialog.
QDialogButtonBox* AddOkCancelBox(QDialog* dialog);
