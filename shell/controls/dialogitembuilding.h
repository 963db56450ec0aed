#pragma once

#include "shell/controls/dialogitem.h"

class QLabel;
class QString;
class QWidget;

// Helpers for dialogs built in code.

// The widget with the id given, for building a dialog's items in one expression.
template <class Widget>
Widget* WithDialogItemId(Widget* item, int id)
{
    SetDialogItemId(item, id);
    return item;
}

// A label under parent whose mnemonic moves the focus to buddy.
QLabel* BuddyLabel(QWidget* parent, const QString& text, QWidget* buddy);
