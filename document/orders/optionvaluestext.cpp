/*
 * Goes from element to element, finding each name's own closing tag and appending the text between
 * the two.
 */
#include "document/orders/optionvaluestext.h"

QString OptionValuesText(const QString& packageOptions)
{
    QString result;
    int open = packageOptions.indexOf(u'<');
    while (open >= 0) {
        const int nameEnd = packageOptions.indexOf(u'>', open + 1);
        if (nameEnd < 0)
            break;
        const QString name = packageOptions.mid(open + 1, nameEnd - open - 1);
        if (name.isEmpty())
            break;
        const QString closing = QLatin1String("</") + name + u'>';
        const int close = packageOptions.indexOf(closing, nameEnd + 1);
        if (close < 0)
            break;
        QString value = packageOptions.mid(nameEnd + 1, close - nameEnd - 1);
        value.replace(QLatin1String("&comma;"), QLatin1String(","));
        if (!result.isEmpty())
            result += QLatin1String("; ");
        result += value;
        // Steps over the separator: with a closing tag of four characters at 4, the separator is
        // at 8 and the search goes on from 9.
        open = packageOptions.indexOf(u'<', close + closing.size() + 1);
    }
    return result;
}
