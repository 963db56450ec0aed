/*
 * Converts between an edit box's text and an integer, with DDX_TextInt choosing the direction and
 * the two text functions doing the work without a widget.
 */
#include "foundation/text/ddxtextint.h"

#include "foundation/text/leadinginteger.h"

#include <QLineEdit>

int TextIntFromText(const QString& text, int defaultValue)
{
    // Trimming first makes a box of blanks count as empty.
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? defaultValue : LeadingInt32(trimmed);
}

QString TextIntToText(int value, int defaultValue, bool blankWhenDefault)
{
    return blankWhenDefault && value == defaultValue ? QString() : QString::number(value);
}

void DDX_TextInt(bool saveAndValidate, QLineEdit* edit, int& value, int defaultValue, bool blankWhenDefault)
{
    if (saveAndValidate)
        value = TextIntFromText(edit->text(), defaultValue);
    else
        edit->setText(TextIntToText(value, defaultValue, blankWhenDefault));
}
