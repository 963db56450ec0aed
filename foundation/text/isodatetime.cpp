#include "foundation/text/isodatetime.h"

#include <array>

namespace {

// "yyyy-MM-ddTHH:mm:ss": where the digits are, field by field.
struct Field {
    int at;
    int digits;
};
constexpr std::array<Field, 6> kFields{{{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}}};
constexpr int kPlainLength = 19;

bool ReadDigits(const QString& text, Field field, int& value)
{
    value = 0;
    for (int i = field.at; i < field.at + field.digits; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < u'0' || unit > u'9')
            return false;
        value = value * 10 + (unit - u'0');
    }
    return true;
}

} // namespace

QDateTime DateTimeFromIsoText(const QString& text)
{
    // The program stamps in UTC ("…Z"); a stamp in local time has no suffix. Anything else (an
    // offset, fractions of a second, the hour 24 that is the next day's midnight) goes to
    // Qt's reader.
    const bool utc = text.size() == kPlainLength + 1 && text.at(kPlainLength) == u'Z';
    std::array<int, kFields.size()> values{};
    bool plain = (utc || text.size() == kPlainLength) && text.at(4) == u'-' && text.at(7) == u'-'
        && text.at(10) == u'T' && text.at(13) == u':' && text.at(16) == u':';
    for (std::size_t i = 0; plain && i < kFields.size(); ++i)
        plain = ReadDigits(text, kFields[i], values[i]);
    if (!plain || values[3] > 23)
        return QDateTime::fromString(text, Qt::ISODate);
    const QDate date(values[0], values[1], values[2]);
    const QTime time(values[3], values[4], values[5]);
    if (!date.isValid() || !time.isValid())
        return QDateTime::fromString(text, Qt::ISODate);
    return QDateTime(date, time, utc ? Qt::UTC : Qt::LocalTime);
}
