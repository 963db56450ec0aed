/*
 * Compares cell texts with a shared locale collator and, for natural order, puts a padded number
 * prefix ahead of each text first.
 */
#include "shell/controls/gridsorttext.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <memory>

namespace {

constexpr int PrefixWidth = 10;

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

const QCollator& CellCollator()
{
    // Kept between calls and replaced when the default locale differs, so a returned reference
    // must not be held across a locale change.
    static std::unique_ptr<QCollator> collator;
    const QLocale locale;
    if (!collator || collator->locale() != locale)
        collator = std::make_unique<QCollator>(locale);
    return *collator;
}

QString NaturalSortNumber(const QString& text)
{
    int end = 0;
    while (end < text.size() && text.at(end) >= QLatin1Char('0') && text.at(end) <= QLatin1Char('9'))
        ++end;
    if (end == 0)
        return QString();
    int start = 0;
    // Stops before the last digit, so 000 gives 0 and 007 gives 7.
    while (start < end - 1 && text.at(start) == QLatin1Char('0'))
        ++start;
    return text.mid(start, end - start);
}

QString NaturalSortPrefix(const QString& text, int width)
{
    if (text.isEmpty())
        return QStringLiteral("_");
    const QString number = NaturalSortNumber(text);
    if (number.isNull())
        return QStringLiteral("?");
    return number.rightJustified(width, QLatin1Char(' '));
}

int CompareCellTexts(const QString& a, const QString& b, bool natural)
{
    const QCollator& collator = CellCollator();
    if (!natural)
        return Sign(collator.compare(a, b));
    // A 12-digit number against 7 widens both prefixes to 12. Equal numbers such as 007 and 7 get
    // equal prefixes, leaving the appended texts to decide.
    const int width = std::max({PrefixWidth, static_cast<int>(NaturalSortNumber(a).size()),
                                static_cast<int>(NaturalSortNumber(b).size())});
    return Sign(collator.compare(NaturalSortPrefix(a, width) + a, NaturalSortPrefix(b, width) + b));
}
