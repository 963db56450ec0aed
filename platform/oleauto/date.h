#pragma once

#include "oleauto/bstr.h"
#include "oleauto/varianttypes.h"

#include <QDateTime>
#include <QLocale>

#include <cstdint>

// A calendar date and time of day in separate fields (day of week 0 = Sunday).
struct SYSTEMTIME {
    std::uint16_t wYear;
    std::uint16_t wMonth;
    std::uint16_t wDayOfWeek;
    std::uint16_t wDay;
    std::uint16_t wHour;
    std::uint16_t wMinute;
    std::uint16_t wSecond;
    std::uint16_t wMilliseconds;
};

namespace oleauto {

// The DATE values that are calendar dates: 0100-01-01 00:00:00 to 9999-12-31 23:59:59.
constexpr DATE kDateMin = -657434.0;
constexpr DATE kDateMax = 2958465.0;

} // namespace oleauto

// The date-time of an OLE date, rounded to the nearest second (milliseconds are 0); false
// outside 0100-01-01 .. 9999-12-31 23:59:59.
bool VariantTimeToSystemTime(DATE vtime, SYSTEMTIME* lpSystemTime);
// The OLE date of the fields, milliseconds and day of week ignored. Years 0-29 are taken as
// 2000-2029 and 30-99 as 1930-1999. Fields beyond their range roll over into the next larger
// field as the platform does it (30 February is 2 or 1 March, 24:00 is the next day), except
// that a month above 12 or a day above 31 is refused. False for dates beyond the range.
bool SystemTimeToVariantTime(const SYSTEMTIME* lpSystemTime, DATE* pvtime);

// Flags of the date text conversions.
constexpr std::uint32_t VAR_TIMEVALUEONLY = 0x00000001;
constexpr std::uint32_t VAR_DATEVALUEONLY = 0x00000002;

// Date and time as text: the date in the locale's short date format with a four-digit year
// (MM/dd/yyyy for the C locale), the time with seconds (HH:mm:ss for the C locale). A date
// without a time of day shows the date only, a date on day 0 (1899-12-30) the time only;
// VAR_DATEVALUEONLY and VAR_TIMEVALUEONLY choose one part. E_INVALIDARG out of range.
HRESULT VarBstrFromDate(DATE dateIn, const QLocale& locale, std::uint32_t flags, BSTR* pbstrOut);
// Reads a date, a time or both: ISO 8601 (2019-05-03, 2019-05-03T10:20:30), day, month and
// year in the locale's order or with a month name, and a time as h:mm or h:mm:ss with an
// optional AM/PM marker. Without a date the result is the time on day 0. Two-digit years
// follow SystemTimeToVariantTime. DISP_E_TYPEMISMATCH for anything else.
HRESULT VarDateFromStr(const OLECHAR* strIn, const QLocale& locale, std::uint32_t flags, DATE* pdateOut);

namespace oleauto {

// The OLE date of the value's own date and time fields (its time spec is not applied),
// milliseconds dropped; false for an invalid value or one outside the DATE range.
bool DateFromQDateTime(const QDateTime& value, DATE* result);
// The date-time of an OLE date (rounded to the second) with the given time spec, UTC by
// default so that no local-time rule can shift or reject it; a null QDateTime out of range.
QDateTime QDateTimeFromDate(DATE value, Qt::TimeSpec spec = Qt::UTC);

} // namespace oleauto
