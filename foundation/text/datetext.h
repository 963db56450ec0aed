#pragma once

#include "foundation/text/oledatetime.h"
#include "oleauto/date.h"
#include "win/hresult.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

// Dates and times shown and read in the user's regional settings. The formats are Qt's date
// and time pictures of the user's locale, read once and kept for the rest of the run.
// User-interface thread only: the kept formats are not locked.

// The locale the conversions follow: QLocale's default (the user's) until set. Setting it
// drops the kept formats, so that they are read again.
void SetUserLocale(const QLocale& locale);
QLocale GetUserLocale();

// Locale items of GetLocaleString.
constexpr DWORD LOCALE_SSHORTDATE = 0x0000001F;
constexpr DWORD LOCALE_STIMEFORMAT = 0x00001003;

// The user locale's text for the item, or the default for an item it has none for. The
// short date format always shows the year with four digits, so that a date shown and read
// back keeps its century; the time format has seconds and no time zone.
QString GetLocaleString(DWORD item, const QString& defaultText = QString());

// The order of day (1), month (2) and year (3) in the short date format: 123, 213 or 321.
int GetDateOrder();
// The same for a given format: each run of "d", "M" or "y" (either case) adds its digit;
// 123 and 213 as found, anything else 321.
int DateOrderOfFormat(const QString& format);

// The date in a date picture of the user locale; empty for a date it cannot show.
QString FormatDateWithFormat(const SYSTEMTIME& time, const QString& format);
// The date in the short date format; empty for a date that is not valid.
QString FormatDateLong(const COleDateTime& date);
// The same with the month always as two digits.
QString FormatDateShort(const COleDateTime& date);
// The short date format with month names turned into two-digit months: every "MMMM", or
// when there is none every "MMM", becomes "MM".
QString WithNumericMonth(const QString& format);
// The time of day in the time format; a date that is not valid shows midnight.
QString FormatTime(const COleDateTime& date);

// Reads a date of day, month and year in the order of the short date format (see
// ParseDateInOrder), with two-digit years around the current year.
COleDateTime ParseDate(const QString& text);
// Reads three groups of digits, split by any other character or by a group that is full
// (day and month take two digits; years four, or in order 321 two unless the text has 8 or
// more characters). An empty group is 0; a year of at most two digits below
// currentYear % 100 + 10 is in this century, else in the last. Invalid for a date the
// calendar does not have (31 February).
COleDateTime ParseDateInOrder(const QString& text, int order, int currentYear);

// The date of the fields, only when it is a date of the calendar as given (no day rolled
// over into the next month).
bool SystemTimeToOleDate(const SYSTEMTIME& time, COleDateTime& date);

// The fields of a valid date as a QDateTime of the time spec (milliseconds 0); a null
// QDateTime for a date that is not valid.
QDateTime OleDateToQDateTime(const COleDateTime& date, Qt::TimeSpec spec);
// The date of the value's fields (milliseconds dropped); 0 when it has none.
DATE QDateTimeToOleDate(const QDateTime& value);
