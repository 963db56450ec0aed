#include "foundation/text/fieldtext.h"

#include <algorithm>

namespace {

constexpr QChar kQuote = u'"';

QString ExtractQuoted(QString& list, QChar delimiter)
{
    QString field;
    int close = -1;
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

QString MidTrimmed(const QString& text, int start, int end)
{
    start = std::clamp(start, 0, text.size());
    end = std::clamp(end, start, text.size());
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

QString TrimBlanks(const QString& text)
{
    return MidTrimmed(text, 0, text.size());
}
