#include "foundation/ddxtextint.h"

#include <QLineEdit>

#include <climits>

namespace {

// The integer the text starts with, as the C library reads it: a sign, then digits; the
// value is held at the int range.
int LeadingInteger(const QString& text)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    value = negative ? -value : value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

} // namespace

int TextIntFromText(const QString& text, int defaultValue)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? defaultValue : LeadingInteger(trimmed);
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
