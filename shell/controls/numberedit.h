#pragma once

class QLineEdit;
class QWidget;

#include <optional>

// A new edit box of the dialog that takes digits only, under parent with the dialog item id.
QLineEdit* NewNumberEdit(QWidget* parent, int id);

// The integer the edit holds. Otherwise the message dialogs give for a number they cannot
// read, the edit focused with its text selected, and nothing, so that the dialog stays open.
std::optional<int> ReadNumberEdit(QLineEdit* edit);
// The same for a number that must lie from lowest to highest: one outside is refused with a
// beep, the edit focused with its text selected, and nothing.
std::optional<int> ReadNumberEditWithin(QLineEdit* edit, int lowest, int highest);
