/*
 * Converts between DATE, a double counting days from 30 December 1899 with the time of day as its
 * fraction, and calendar fields, text and QDateTime. Output runs through VariantTimeToSystemTime,
 * which splits the number and rounds it to whole seconds; input ends in ComposeDate, which checks
 * the year and builds the number. Reading text takes two passes: ExtractTime cuts the time out of
 * the string, then ParseDatePart reads what remains. The locale supplies formats, field order and
 * names, with English names accepted besides.
 */
#include "oleauto/date.h"

#include "oleauto/numbertext_p.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <optional>

namespace {

using oleauto::detail::IsAsciiDigit;

constexpr int kSecondsPerDay = 86400;

// Day 0 of the count, so 1 January 1900 is day 2.
QDate Epoch() { return QDate(1899, 12, 30); }

bool IsCalendarYear(int year) { return year >= 100 && year <= 9999; }

// Before the epoch the day number is negative but the time still counts forward from the
// start of that day, so the fraction is subtracted.
DATE Compose(qint64 dayNumber, int seconds)
{
    const double fraction = static_cast<double>(seconds) / kSecondsPerDay;
    // Six in the morning is 0.25: on day 2 it gives 2.25, on day -2 it gives -2.25. seconds must
    // stay below 86400, or the fraction would spill into another day.
    return dayNumber >= 0 ? static_cast<double>(dayNumber) + fraction : static_cast<double>(dayNumber) - fraction;
}

// Two-digit years run from 1930 to 2029: 29 becomes 2029 and 30 becomes 1930. Values from 100 up
// are left as they are.
int ExpandTwoDigitYear(int year) { return year < 30 ? year + 2000 : (year < 100 ? year + 1900 : year); }

// The single gate to a DATE for text, SYSTEMTIME and QDateTime input. On false the result is not
// written.
bool ComposeDate(const QDate& date, int seconds, DATE* result)
{
    if (!date.isValid() || !IsCalendarYear(date.year()))
        return false;
    *result = Compose(Epoch().daysTo(date), seconds);
    return true;
}

// --- formatting ---

bool IsInvariant(const QLocale& locale) { return locale.language() == QLocale::C; }

// Widens a short year in the locale's format, so dd.MM.yy becomes dd.MM.yyyy.
QString DateFormatFor(const QLocale& locale)
{
    if (IsInvariant(locale))
        return QStringLiteral("MM/dd/yyyy");
    const QString localeFormat = locale.dateFormat(QLocale::ShortFormat);
    // A two-digit year cannot be read back unambiguously.
    if (localeFormat.contains(QLatin1String("yyyy")))
        return localeFormat;
    const QStringView format(localeFormat);
    QString widened;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != QLatin1Char('y')) {
            widened += format[i];
            continue;
        }
        // Skips the rest of a run of y, so the whole run is replaced once and not letter by
        // letter.
        while (i + 1 < format.size() && format[i + 1] == QLatin1Char('y'))
            ++i;
        widened += QLatin1String("yyyy");
    }
    return widened;
}

QString TimeFormatFor(const QLocale& locale)
{
    if (IsInvariant(locale))
        return QStringLiteral("HH:mm:ss");
    // The long format is the one with seconds; the time zone it may show ("t") is not part
    // of a DATE, so it goes with the blanks before it. Quoted text stays as it is.
    const QString localeFormat = locale.timeFormat(QLocale::LongFormat);
    const QStringView format(localeFormat);
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A doubled quote flips the flag twice and so leaves the state as it was.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) {
            while (i + 1 < format.size() && format[i + 1] == QLatin1Char('t'))
                ++i;
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            continue;
        }
        result += c;
    }
    // Trims the blank that remains in front when the time zone came first in the format.
    return result.trimmed();
}

// --- reading ---

// The order of day, month and year in the locale's short date format, as the letters d, M
// and y; the C locale reads month, day, year.
std::array<char, 3> DateOrderFor(const QLocale& locale)
{
    if (IsInvariant(locale))
        return {'M', 'd', 'y'};
    std::array<char, 3> order{};
    int found = 0;
    // Only the first appearance of each letter counts, so dd.MM.yyyy gives d, M, y and yyyy-MM-dd
    // gives y, M, d.
    for (QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        const char letter = static_cast<char>(c.unicode() < 128 ? c.unicode() : 0);
        if ((letter == 'd' || letter == 'M' || letter == 'y') && found < 3) {
            bool seen = false;
            for (int i = 0; i < found; ++i)
                seen = seen || order[i] == letter;
            if (!seen)
                order[found++] = letter;
        }
    }
    // A format that lacks one of the three letters gives no usable order, so month, day, year is
    // taken instead.
    if (found != 3)
        return {'M', 'd', 'y'};
    return order;
}

// The first word in list order that fits wins, and length is set only then. Empty words are
// skipped because each text starts with the empty string, and a locale may have no AM or PM text.
bool StartsWithAny(QStringView text, const QStringList& words, qsizetype* length)
{
    for (const QString& word : words) {
        if (!word.isEmpty() && text.startsWith(word, Qt::CaseInsensitive)) {
            *length = word.size();
            return true;
        }
    }
    return false;
}

bool EndsWithAny(QStringView text, const QStringList& words, qsizetype* length)
{
    for (const QString& word : words) {
        if (!word.isEmpty() && text.endsWith(word, Qt::CaseInsensitive)) {
            *length = word.size();
            return true;
        }
    }
    return false;
}

// A start at the end of the text gives 0, which lets callers ask for digits after the last
// character without a test of their own.
qsizetype DigitRun(QStringView text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && IsAsciiDigit(text[end]))
        ++end;
    return end - from;
}

qsizetype SkipBlanks(QStringView text, qsizetype from)
{
    while (from < text.size() && text[from].isSpace())
        ++from;
    return from;
}

// start and end delimit the matched text, end being one past it and past any ignored fraction. The
// numbers are as read; ExtractTime checks their ranges.
struct TimeMatch {
    qsizetype start;
    qsizetype end;
    int hour;
    int minute;
    int second;
};

// The first h:mm or h:mm:ss (one or two digits each, blanks allowed around the colons, a
// fraction of a second allowed and ignored).
std::optional<TimeMatch> FindTime(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A match may begin only at the first digit of a run. In 123:45 the run has three digits
        // and is refused as an hour, and this test keeps 23:45 from being found inside it.
        if (!IsAsciiDigit(text[i]) || (i > 0 && IsAsciiDigit(text[i - 1])))
            continue;
        const qsizetype hourDigits = DigitRun(text, i);
        qsizetype pos = SkipBlanks(text, i + hourDigits);
        if (hourDigits > 2 || pos >= text.size() || text[pos] != QLatin1Char(':'))
            continue;
        pos = SkipBlanks(text, pos + 1);
        const qsizetype minuteDigits = DigitRun(text, pos);
        if (minuteDigits < 1 || minuteDigits > 2)
            continue;
        // Already a complete h:mm. The seconds below only extend it, and if a second colon is not
        // followed by one or two digits, it stays in the text for ParseDatePart to judge.
        TimeMatch match{i, pos + minuteDigits, text.mid(i, hourDigits).toInt(), text.mid(pos, minuteDigits).toInt(), 0};
        pos = SkipBlanks(text, match.end);
        if (pos < text.size() && text[pos] == QLatin1Char(':')) {
            pos = SkipBlanks(text, pos + 1);
            const qsizetype secondDigits = DigitRun(text, pos);
            if (secondDigits >= 1 && secondDigits <= 2) {
                match.second = text.mid(pos, secondDigits).toInt();
                match.end = pos + secondDigits;
                // The separator counts only with a digit after it. In 10:20:30.125 the match runs
                // to the end, while in 10:20:30. the dot is left behind.
                const bool fraction = match.end < text.size()
                    && (text[match.end] == QLatin1Char('.') || text[match.end] == QLatin1Char(','))
                    && DigitRun(text, match.end + 1) > 0;
                if (fraction)
                    match.end += 1 + DigitRun(text, match.end + 1);
            }
        }
        return match;
    }
    return std::nullopt;
}

// Finds a time of day (with an optional AM/PM marker before or after it), removes it from
// the text and returns its seconds; nullopt when the text has a malformed time or two of
// them, -1 when it has none.
std::optional<int> ExtractTime(QString* text, const QLocale& locale)
{
    const std::optional<TimeMatch> match = FindTime(*text);
    if (!match)
        return -1;
    int hour = match->hour;
    // The locale's own markers and the English ones are both accepted.
    const QStringList am{locale.amText(), QStringLiteral("AM")};
    const QStringList pm{locale.pmText(), QStringLiteral("PM")};
    qsizetype start = match->start;
    qsizetype end = match->end;
    const qsizetype afterStart = SkipBlanks(*text, end);
    qsizetype beforeEnd = start;
    while (beforeEnd > 0 && QStringView(*text)[beforeEnd - 1].isSpace())
        --beforeEnd;
    const QStringView after = QStringView(*text).mid(afterStart);
    const QStringView before = QStringView(*text).left(beforeEnd);

    // Whether part carries a PM (true) or AM (false) marker where match looks; its length
    // goes to length.
    qsizetype length = 0;
    const auto marker = [&](auto match, QStringView part) -> std::optional<bool> {
        if (match(part, pm, &length))
            return true;
        if (match(part, am, &length))
            return false;
        return std::nullopt;
    };
    // A marker after the time takes precedence over one before it. Either way the range to cut
    // grows to include the marker, which would otherwise reach ParseDatePart as an unknown word.
    std::optional<bool> isPm = marker(StartsWithAny, after);
    if (isPm) {
        end = afterStart + length;
    } else if ((isPm = marker(EndsWithAny, before))) {
        start = beforeEnd - length;
    } else if (after.startsWith(QLatin1Char('Z')) && (after.size() == 1 || after.at(1).isSpace())) {
        // The UTC marker of an ISO 8601 text; a DATE carries no time zone.
        end = afterStart + 1;
    }
    if (isPm) {
        // With a marker the hour must be 1 to 12. The remainder maps 12 to 0, so 12:15 AM is
        // 00:15, 12:15 PM is 12:15 and 3:00 PM is 15:00.
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = (hour % 12) + (*isPm ? 12 : 0);
    }
    if (hour > 23 || match->minute > 59 || match->second > 59)
        return std::nullopt;
    // A blank takes the place of the time so that what stood on either side cannot join into one
    // number. after and before are views into this text and must not be used from here on.
    text->replace(static_cast<int>(start), static_cast<int>(end - start), QLatin1Char(' '));
    // A second time in what remains makes the text ambiguous, so it is refused.
    if (FindTime(*text))
        return std::nullopt;
    return hour * 3600 + match->minute * 60 + match->second;
}

// The digit count is kept because it decides how a year reads: 05 is 2005, but 0005 is the year 5,
// which ComposeDate later rejects.
struct NumberToken {
    int value;
    int length;
};

// Returns 1 to 12, or 0 when the word is no month. The locale's names are tried before the English
// ones.
int MonthOfName(QStringView word, const QLocale& locale)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const QLocale* l : {&locale, &english}) {
        for (int month = 1; month <= 12; ++month) {
            for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
                QString name = l->monthName(month, type);
                // Abbreviated names may end in a dot, but the caller's word consists of letters
                // only, so the dot has to go before comparing.
                if (name.endsWith(QLatin1Char('.')))
                    name.chop(1);
                if (!name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0)
                    return month;
                // Some languages use another form of the name when it stands without a day, and
                // both forms are accepted.
                const QString standalone = l->standaloneMonthName(month, type);
                if (!standalone.isEmpty() && word.compare(standalone, Qt::CaseInsensitive) == 0)
                    return month;
            }
        }
    }
    return 0;
}

// Day names are recognised only so that they can be skipped; nothing compares them with the date
// that was read.
bool IsDayName(QStringView word, const QLocale& locale)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const QLocale* l : {&locale, &english}) {
        for (int day = 1; day <= 7; ++day) {
            for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
                QString name = l->dayName(day, type);
                if (name.endsWith(QLatin1Char('.')))
                    name.chop(1);
                if (!name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}

bool IsDateSeparator(QChar c, const QString& localeFormat)
{
    if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')
        || c == QLatin1Char(','))
        return true;
    // Punctuation from the locale's own format also separates. Quotes are left out because they
    // mark literal text in the format, and letters because they are its pattern fields.
    return !c.isLetterOrNumber() && c != QLatin1Char('\'') && localeFormat.contains(c);
}

// Reads the date part (no time left in it); an invalid QDate when it is malformed, the
// epoch when there is no date at all.
std::optional<QDate> ParseDatePart(QStringView text, const QLocale& locale)
{
    // Text that cannot be split into date fields gives nullopt, while fields that form no real
    // date, such as 31 February, give an invalid QDate. The caller has to test for both.
    const QString localeFormat = locale.dateFormat(QLocale::ShortFormat);
    std::vector<NumberToken> numbers;
    int namedMonth = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (IsAsciiDigit(c)) {
            const qsizetype j = i + DigitRun(text, i);
            // Longer runs are not split up, so 20200131 is refused.
            if (j - i > 4)
                return std::nullopt;
            numbers.push_back({text.mid(i, j - i).toInt(), static_cast<int>(j - i)});
            i = j;
        } else if (c.isLetter()) {
            qsizetype j = i;
            while (j < text.size() && text[j].isLetter())
                ++j;
            const QStringView word = text.mid(i, j - i);
            // Months are tried first. A word that names both a month and a weekday is the month
            // the first time and the weekday after that; a second word that is only a month is
            // refused.
            if (const int month = MonthOfName(word, locale); month != 0 && namedMonth == 0)
                namedMonth = month;
            else if (!IsDayName(word, locale))
                return std::nullopt;
            i = j;
        } else if (IsDateSeparator(c, localeFormat)) {
            ++i;
        } else {
            return std::nullopt;
        }
    }

    // Lets a text with only a time become day 0 plus the fraction.
    if (numbers.empty() && namedMonth == 0)
        return Epoch();
    // Three or more digits, or a value no day can have, mark a year.
    auto looksLikeYear = [](const NumberToken& n) { return n.length >= 3 || n.value > 31; };
    auto year = [](const NumberToken& n) { return n.length <= 2 ? ExpandTwoDigitYear(n.value) : n.value; };

    if (namedMonth != 0) {
        // A named month needs exactly a day and a year beside it. 5 March 2020, March 5, 2020 and
        // 2020 March 5 read alike; the first number is the day unless it looks like a year.
        if (numbers.size() != 2)
            return std::nullopt;
        const bool yearFirst = looksLikeYear(numbers[0]);
        const NumberToken& y = yearFirst ? numbers[0] : numbers[1];
        const NumberToken& d = yearFirst ? numbers[1] : numbers[0];
        return QDate(year(y), namedMonth, d.value);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    // A leading year means year, month, day whatever the locale, so 2020-01-31 reads the same
    // everywhere.
    if (looksLikeYear(numbers[0]))
        return QDate(year(numbers[0]), numbers[1].value, numbers[2].value);
    int fields[3] = {0, 0, 0}; // day, month, year
    // Otherwise position decides: 1/2/20 is 2 January 2020 in month-first order and 1 February
    // 2020 in day-first order. Fields are not swapped to rescue a bad date, so 13/1/2020 fails
    // when the month comes first.
    const std::array<char, 3> order = DateOrderFor(locale);
    for (int k = 0; k < 3; ++k) {
        switch (order[k]) {
        case 'd': fields[0] = numbers[k].value; break;
        case 'M': fields[1] = numbers[k].value; break;
        default: fields[2] = year(numbers[k]); break;
        }
    }
    return QDate(fields[2], fields[1], fields[0]);
}

} // namespace

bool VariantTimeToSystemTime(DATE vtime, SYSTEMTIME* lpSystemTime)
{
    if (!lpSystemTime)
        return false;
    // The margin of one day admits the times on the first and last day, and the negated form
    // refuses NaN.
    if (!(vtime > oleauto::kDateMin - 1.0 && vtime < oleauto::kDateMax + 1.0))
        return false;
    // Truncating toward zero matches Compose: -2.25 splits into day -2 and 0.25, six in the
    // morning. -0.25 and 0.25 therefore mean the same moment on day 0.
    const double dayPart = std::trunc(vtime);
    auto dayNumber = static_cast<qint64>(dayPart);
    // Rounding absorbs the error of the binary fraction, which could otherwise show a time one
    // second early. It can reach 86400: 0.999999 of a day is 86399.9 seconds.
    auto seconds = static_cast<int>(std::llround(std::fabs(vtime - dayPart) * kSecondsPerDay));
    QDate date = Epoch().addDays(dayNumber);
    if (seconds >= kSecondsPerDay) {
        // Rounded up to midnight: the next day in time, whichever side of the epoch.
        date = date.addDays(1);
        seconds = 0;
    }
    // Tested after the carry, since rounding up late on 31 December 9999 would lead into the year
    // 10000.
    if (!IsCalendarYear(date.year()))
        return false;
    lpSystemTime->wYear = static_cast<std::uint16_t>(date.year());
    lpSystemTime->wMonth = static_cast<std::uint16_t>(date.month());
    // Qt numbers Monday 1 to Sunday 7; SYSTEMTIME wants Sunday as 0.
    lpSystemTime->wDayOfWeek = static_cast<std::uint16_t>(date.dayOfWeek() % 7);
    lpSystemTime->wDay = static_cast<std::uint16_t>(date.day());
    lpSystemTime->wHour = static_cast<std::uint16_t>(seconds / 3600);
    lpSystemTime->wMinute = static_cast<std::uint16_t>(seconds / 60 % 60);
    lpSystemTime->wSecond = static_cast<std::uint16_t>(seconds % 60);
    lpSystemTime->wMilliseconds = 0;
    return true;
}

bool SystemTimeToVariantTime(const SYSTEMTIME* lpSystemTime, DATE* pvtime)
{
    if (!lpSystemTime || !pvtime)
        return false;
    const SYSTEMTIME& st = *lpSystemTime;
    if (st.wMonth > 12 || st.wDay > 31 || st.wYear > 9999)
        return false;
    // Month 0 is December of the year before; day 0 the last day of the month before.
    int year = ExpandTwoDigitYear(st.wYear);
    // With year 2020, month 0 and day 0 the start is 1 December 2019, and the day before it gives
    // 30 November 2019.
    int month = st.wMonth;
    if (month == 0) {
        month = 12;
        --year;
    }
    const qint64 totalSeconds = qint64{st.wHour} * 3600 + qint64{st.wMinute} * 60 + st.wSecond;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return false;
    // Counting from the first of the month lets surplus values carry: 31 April becomes 1 May, and
    // hour 25 becomes 01:00 on the next day. Milliseconds and the day of the week are ignored.
    const QDate date = first.addDays(qint64{st.wDay} - 1 + totalSeconds / kSecondsPerDay);
    return ComposeDate(date, static_cast<int>(totalSeconds % kSecondsPerDay), pvtime);
}

HRESULT VarBstrFromDate(DATE dateIn, const QLocale& locale, std::uint32_t flags, BSTR* pbstrOut)
{
    if (!pbstrOut)
        return E_INVALIDARG;
    *pbstrOut = nullptr;
    SYSTEMTIME st{};
    if (!VariantTimeToSystemTime(dateIn, &st))
        return E_INVALIDARG;
    const QDate date(st.wYear, st.wMonth, st.wDay);
    const QTime time(st.wHour, st.wMinute, st.wSecond);

    // A date-only flag wins over a time-only one. Without flags 0.25 prints only the time, 2.0
    // only the date and 2.25 both; 0.0 is day 0 and prints midnight as a time.
    bool showDate = true;
    bool showTime = true;
    if (flags & VAR_DATEVALUEONLY)
        showTime = false;
    else if (flags & VAR_TIMEVALUEONLY)
        showDate = false;
    else if (std::trunc(dateIn) == 0.0)
        showDate = false;
    else if (time == QTime(0, 0))
        showTime = false;

    QStringList parts;
    if (showDate)
        parts << locale.toString(date, DateFormatFor(locale));
    if (showTime)
        parts << locale.toString(time, TimeFormatFor(locale));
    *pbstrOut = oleauto::AllocBstr(parts.join(QLatin1Char(' ')));
    return *pbstrOut ? S_OK : E_OUTOFMEMORY;
}

HRESULT VarDateFromStr(const OLECHAR* strIn, const QLocale& locale, std::uint32_t flags, DATE* pdateOut)
{
    if (!strIn || !pdateOut)
        return E_INVALIDARG;
    QString text = QString::fromUtf16(strIn).trimmed();
    if (text.isEmpty())
        return DISP_E_TYPEMISMATCH;
    // The T between an ISO 8601 date and its time is a blank.
    for (int i = 1; i + 1 < text.size(); ++i) {
        // Digits on both sides are required, so a T inside a word stays. Left in place, the
        // separator would reach ParseDatePart as an unknown word.
        if (text[i] == QLatin1Char('T') && IsAsciiDigit(text[i - 1]) && IsAsciiDigit(text[i + 1]))
            text[i] = QLatin1Char(' ');
    }

    // The time has to be cut out first because ParseDatePart has no rule for it. The answer -1
    // means no time, which differs from 0, midnight.
    const std::optional<int> seconds = ExtractTime(&text, locale);
    if (!seconds)
        return DISP_E_TYPEMISMATCH;
    const std::optional<QDate> date = ParseDatePart(QStringView(text).trimmed(), locale);
    if (!date || !date->isValid())
        return DISP_E_TYPEMISMATCH;
    if (*seconds < 0 && *date == Epoch() && text.trimmed().isEmpty())
        return DISP_E_TYPEMISMATCH;

    // The flags choose among parts already read, so a malformed date fails even when only the time
    // is wanted. A missing time, -1, becomes midnight.
    const QDate day = (flags & VAR_TIMEVALUEONLY) ? Epoch() : *date;
    const int time = (flags & VAR_DATEVALUEONLY) ? 0 : std::max(*seconds, 0);
    return ComposeDate(day, time, pdateOut) ? S_OK : DISP_E_TYPEMISMATCH;
}

namespace oleauto {

// Takes the clock reading as value shows it, with no time zone conversion, and drops the
// milliseconds.
bool DateFromQDateTime(const QDateTime& value, DATE* result)
{
    if (!result || !value.isValid())
        return false;
    const QDate date = value.date();
    const QTime time = value.time();
    return ComposeDate(date, time.hour() * 3600 + time.minute() * 60 + time.second(), result);
}

// spec only labels the result; the clock reading is not shifted. A DATE out of range gives an
// invalid QDateTime.
QDateTime QDateTimeFromDate(DATE value, Qt::TimeSpec spec)
{
    SYSTEMTIME st{};
    if (!VariantTimeToSystemTime(value, &st))
        return QDateTime();
    return QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond), spec);
}

} // namespace oleauto
