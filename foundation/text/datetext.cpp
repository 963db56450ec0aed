/*
 * Turns OLE dates into text of the user's locale and reads typed dates back. The locale, its two
 * formats and the date order share one static cache: each derived value is filled on first
 * request, and SetUserLocale empties them together. For display a date passes through SYSTEMTIME
 * to QDate or QTime and then the locale. Parsing cuts the text into three digit groups, orders
 * them by the short date format and lets SystemTimeToOleDate refuse impossible dates.
 */
#include "foundation/text/datetext.h"

#include "foundation/text/leadinginteger.h"

#include <array>
#include <optional>

namespace {

// DateOrderOfFormat returns 123, 213 or 321, so 0 is free to mean that the order has not been
// worked out yet.
constexpr int kNoOrder = 0;
constexpr int kDayMonthYear = 123;
constexpr int kMonthDayYear = 213;
constexpr int kYearMonthDay = 321;
constexpr QChar kQuote = u'\'';

// What is read of the locale once and kept for the run.
struct LocaleCache {
    std::optional<QLocale> locale;
    QString shortDateFormat;
    QString timeFormat;
    int dateOrder = kNoOrder;
};

LocaleCache& Cache()
{
    static LocaleCache cache;
    return cache;
}

// Rewrites the runs of one letter outside quoted text.
template <typename Rewrite>
QString RewriteRuns(const QString& format, QChar letter, Rewrite rewrite)
{
    QString result;
    bool quoted = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == kQuote) {
            // A doubled quote flips the flag twice and leaves it as it was, so an escaped
            // apostrophe needs no case of its own.
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        if (quoted || c != letter) {
            result += c;
            ++i;
            continue;
        }
        int run = 0;
        // The run is at least 1 here, because the current character is the letter; that keeps the
        // outer loop moving forward.
        while (i + run < format.size() && format.at(i + run) == letter)
            ++run;
        result += rewrite(run);
        i += run;
    }
    return result;
}

// Qt's short formats mostly show two-digit years; a date read back from them would lose
// its century, so the year is always shown whole.
QString WithFullYear(const QString& format)
{
    // "dd.MM.yy" becomes "dd.MM.yyyy"; a run of four or more keeps its length.
    return RewriteRuns(format, u'y', [](int run) { return QString(run < 4 ? 4 : run, u'y'); });
}

// The time format with seconds, as the long format has them, but without the time zone.
QString WithoutTimeZone(const QString& format)
{
    // Removing the "t" from "HH:mm:ss t" leaves a blank at the end, which simplified() takes away;
    // it also reduces inner runs of white space to one space.
    return RewriteRuns(format, u't', [](int) { return QString(); }).simplified();
}

// The reference points into the cache, so a later SetUserLocale changes the text behind it.
const QString& ShortDateFormat()
{
    LocaleCache& cache = Cache();
    if (cache.shortDateFormat.isEmpty())
        cache.shortDateFormat = GetLocaleString(LOCALE_SSHORTDATE);
    return cache.shortDateFormat;
}

const QString& TimeFormat()
{
    LocaleCache& cache = Cache();
    if (cache.timeFormat.isEmpty())
        cache.timeFormat = GetLocaleString(LOCALE_STIMEFORMAT);
    return cache.timeFormat;
}

int OrderDigit(QChar c)
{
    switch (c.toLower().unicode()) {
    case u'd': return 1;
    case u'm': return 2;
    case u'y': return 3;
    default: return 0;
    }
}

// The date in the format; empty for a date that is not valid.
QString FormatValidDate(const COleDateTime& date, const QString& format)
{
    SYSTEMTIME time{};
    if (date.GetStatus() != COleDateTime::valid || !VariantTimeToSystemTime(date.m_dt, &time))
        return QString();
    return FormatDateWithFormat(time, format);
}

} // namespace

void SetUserLocale(const QLocale& locale)
{
    LocaleCache& cache = Cache();
    // The reset comes before the assignment, since it clears the locale too; formats and order
    // drawn from the former locale must not outlive it.
    cache = LocaleCache();
    cache.locale = locale;
}

QLocale GetUserLocale()
{
    const LocaleCache& cache = Cache();
    return cache.locale ? *cache.locale : QLocale();
}

QString GetLocaleString(DWORD item, const QString& defaultText)
{
    const QLocale locale = GetUserLocale();
    switch (item) {
    case LOCALE_SSHORTDATE:
        return WithFullYear(locale.dateFormat(QLocale::ShortFormat));
    case LOCALE_STIMEFORMAT:
        return WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    default:
        return defaultText;
    }
}

int DateOrderOfFormat(const QString& format)
{
    // "M/d/yyyy" builds 2, then 21, then 213; the inner loop passes over the rest of a run, so
    // "yyyy" counts once.
    int order = 0;
    for (int i = 0; i < format.size();) {
        const int digit = OrderDigit(format.at(i));
        if (digit == 0) {
            ++i;
            continue;
        }
        order = order * 10 + digit;
        const QChar letter = format.at(i).toLower();
        while (i < format.size() && format.at(i).toLower() == letter)
            ++i;
    }
    // An order such as 312, or 0 from an empty format, ends as 321, so GetDateOrder never stores
    // kNoOrder as a result.
    return order == kDayMonthYear || order == kMonthDayYear ? order : kYearMonthDay;
}

int GetDateOrder()
{
    LocaleCache& cache = Cache();
    if (cache.dateOrder == kNoOrder)
        cache.dateOrder = DateOrderOfFormat(ShortDateFormat());
    return cache.dateOrder;
}

QString FormatDateWithFormat(const SYSTEMTIME& time, const QString& format)
{
    const QDate date(time.wYear, time.wMonth, time.wDay);
    return date.isValid() ? GetUserLocale().toString(date, format) : QString();
}

QString FormatDateLong(const COleDateTime& date)
{
    return FormatValidDate(date, ShortDateFormat());
}

QString WithNumericMonth(const QString& format)
{
    QString numeric = format;
    // The longer name goes first: replacing "MMM" inside "MMMM" would leave "MMM", still a month
    // name.
    if (numeric.contains(QLatin1String("MMMM")))
        numeric.replace(QLatin1String("MMMM"), QLatin1String("MM"));
    else
        numeric.replace(QLatin1String("MMM"), QLatin1String("MM"));
    return numeric;
}

QString FormatDateShort(const COleDateTime& date)
{
    return FormatValidDate(date, WithNumericMonth(ShortDateFormat()));
}

QString FormatTime(const COleDateTime& date)
{
    SYSTEMTIME time{};
    // For a date that is not valid the conversion is skipped and the zeroed fields give midnight;
    // only a failed conversion of a valid date gives an empty text.
    if (date.GetStatus() == COleDateTime::valid && !VariantTimeToSystemTime(date.m_dt, &time))
        return QString();
    return GetUserLocale().toString(QTime(time.wHour, time.wMinute, time.wSecond), TimeFormat());
}

COleDateTime ParseDate(const QString& text)
{
    // The clock is read here, so that ParseDateInOrder depends on its arguments alone.
    return ParseDateInOrder(text, GetDateOrder(), QDate::currentDate().year());
}

COleDateTime ParseDateInOrder(const QString& text, int order, int currentYear)
{
    // Which group holds day, month and year, and how many digits each group takes.
    std::array<int, 3> most{2, 2, 4};
    int dayGroup = 0, monthGroup = 1, yearGroup = 2;
    if (order == kMonthDayYear) {
        dayGroup = 1;
        monthGroup = 0;
    } else if (order != kDayMonthYear) {
        // The length counts separators too, but 4 is only an upper limit: "20240305" gives 2024,
        // 03, 05, while in "24-03-05" the dash ends the year after two digits.
        most = {text.size() >= 8 ? 4 : 2, 2, 2};
        yearGroup = 0;
        dayGroup = 2;
    }

    std::array<QString, 3> groups;
    int current = 0;
    for (int i = 0; i < text.size() && current < 3; ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            // A digit that meets a full group opens the next one, so "01032024" in order 123
            // splits into 01, 03 and 2024. The break must come before groups is indexed with 3.
            if (groups[current].size() == most[current] && ++current == 3)
                break;
            groups[current] += c;
        } else {
            ++current;
        }
    }

    int year = LeadingInt32(groups[yearGroup]);
    // With currentYear 2024 the bound is 34: "33" becomes 2033 and "34" becomes 1934. The size
    // test leaves "0033" as the year 33, and an empty group becomes 2000.
    if (year < 100 && groups[yearGroup].size() <= 2)
        year += year < currentYear % 100 + 10 ? 2000 : 1900;

    SYSTEMTIME time{};
    time.wYear = static_cast<std::uint16_t>(year);
    time.wMonth = static_cast<std::uint16_t>(LeadingInt32(groups[monthGroup]));
    time.wDay = static_cast<std::uint16_t>(LeadingInt32(groups[dayGroup]));
    COleDateTime date;
    if (!SystemTimeToOleDate(time, date))
        date = COleDateTime(0.0, COleDateTime::invalid);
    return date;
}

bool SystemTimeToOleDate(const SYSTEMTIME& time, COleDateTime& date)
{
    // The fields are converted to a date and back, and must return unchanged: 31 February that
    // came back as a day in March is refused. Milliseconds and the day of the week are not
    // compared, and the caller's date is written only on success.
    DATE value = 0.0;
    SYSTEMTIME back{};
    if (!SystemTimeToVariantTime(&time, &value) || !VariantTimeToSystemTime(value, &back))
        return false;
    if (back.wYear != time.wYear || back.wMonth != time.wMonth || back.wDay != time.wDay || back.wHour != time.wHour
        || back.wMinute != time.wMinute || back.wSecond != time.wSecond)
        return false;
    date = COleDateTime(value);
    return true;
}

QDateTime OleDateToQDateTime(const COleDateTime& date, Qt::TimeSpec spec)
{
    if (date.GetStatus() != COleDateTime::valid)
        return QDateTime();
    return oleauto::QDateTimeFromDate(date.m_dt, spec);
}

DATE QDateTimeToOleDate(const QDateTime& value)
{
    if (!value.isValid())
        return 0.0;
    const QDate day = value.date();
    const QTime clock = value.time();
    // The fields are taken in the value's own time spec, with no shift to another zone. A result
    // of 0.0 is also the OLE date of 30 December 1899, so it does not by itself tell a failure.
    SYSTEMTIME time{};
    time.wYear = static_cast<std::uint16_t>(day.year());
    time.wMonth = static_cast<std::uint16_t>(day.month());
    time.wDay = static_cast<std::uint16_t>(day.day());
    time.wHour = static_cast<std::uint16_t>(clock.hour());
    time.wMinute = static_cast<std::uint16_t>(clock.minute());
    time.wSecond = static_cast<std::uint16_t>(clock.second());
    DATE result = 0.0;
    return SystemTimeToVariantTime(&time, &result) ? result : 0.0;
}
