#pragma once

class QWidget;

// Dialogs built in code or from .ui files name their items by the control ids of the dialog
// templates, so that code which fills a dialog, and controls that take over one of its items,
// find them by id. The id is kept on the widget itself.
void SetDialogItemId(QWidget* item, int id);
// The item's id; 0 for a widget that has none.
int DialogItemId(const QWidget* item);
// The first widget under parent (at any depth) with that id, or null.
QWidget* FindDialogItem(const QWidget* parent, int id);
// Puts replacement where item is: under its parent, in its layout slot, with its geometry,
// size limits, enabled state and visibility.
void TakeDialogItemPlace(QWidget* item, QWidget* replacement);
// Takes item out of the dialog (id 0, hidden). Pending events may still name it, so it is
// deleted when the event loop comes round.
void RetireDialogItem(QWidget* item);
