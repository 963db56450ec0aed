#pragma once

#include <QString>

class QLineEdit;

// Moves an integer between a variable and an edit box: saving takes the box's leading
// integer (0 when it does not start with one), or the default when the box is empty;
// loading shows the integer, or an empty box for the default when blankWhenDefault is set.
void DDX_TextInt(bool saveAndValidate, QLineEdit* edit, int& value, int defaultValue, bool blankWhenDefault);

// The two directions on the text alone.
int TextIntFromText(const QString& text, int defaultValue);
QString TextIntToText(int value, int defaultValue, bool blankWhenDefault);
