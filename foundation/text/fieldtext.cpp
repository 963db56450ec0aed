/*
 * Takes fields off delimited lines and cuts columns out of fixed-width ones. ExtractField shortens
 * the caller's list with each call, and QuoteField writes the form that it reads back.
 */
#include "foundation/text/fieldtext.h"

#include <algorithm>

namespace {

constexpr QChar kQuote = u'"';

QString ExtractQuoted(QString& list, QChar delimiter)
{
    QString field;
    int close = -1;
    // The search starts behind the opening quote. With a comma as delimiter, "a""b",c closes at
    // index 5: the field a""b becomes a"b and the list keeps c.
    for (int i = 1; i + 1 < list.size(); ++i) {
        if (list.at(i) == kQuote && list.at(i + 1) == delimiter) {
            close = i;
            break;
        }
    }
    if (close >= 0) {
        field = list.mid(1, close - 1);
        list.remove(0, close + 2);
    } else {
        const int last = list.lastIndexOf(kQuote);
        // When the opening quote is the only one, last is 0 and everything after it is the field.
        field = last > 0 ? list.mid(1, last - 1) : list.mid(1);
        list.clear();
    }
    field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return field;
}

} // namespace

QString ExtractField(QString& list, QChar delimiter)
{
    if (list.isEmpty())
        return QString();
    if (list.front() == kQuote)
        return ExtractQuoted(list, delimiter);
    const int end = list.indexOf(delimiter);
    if (end < 0) {
        QString field;
        field.swap(list);
        return field;
    }
    const QString field = list.left(end);
    list.remove(0, end + 1);
    return field;
}

QString QuoteField(const QString& field, QChar delimiter)
{
    if (!field.contains(delimiter) && !field.startsWith(kQuote))
        return field;
    QString doubled = field;
    doubled.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + doubled + kQuote;
}

QString ExtractFixedField(const QString& line, int first, int last)
{
    first = std::clamp(first, 0, line.size());
    // The already clamped first is the lower bound, so last cannot fall below it and the length is
    // never negative.
    last = std::clamp(last, first, line.size());
    while (first < last && line.at(first) == u' ')
        ++first;
    while (last > first && line.at(last - 1) == u' ')
        --last;
    return line.mid(first, last - first);
}

QString TrimBlanks(const QString& text)
{
    return ExtractFixedField(text, 0, text.size());
}
