#pragma once

// Shared by the conversion sources only: reading and writing numbers as text the way OLE
// Automation does, and exact rounding on decimal digit strings.

#include "oleauto/int128_p.h"
#include "oleauto/varianttypes.h"

#include <QLocale>
#include <QStringView>

#include <string>

namespace oleauto::detail {

// The value (-1)^negative × digits × 10^exponent, digits without leading zeros (empty for 0).
struct ParsedNumber {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Reads a number the way the platform's number parser does with its standard flags: blanks
// around it, a sign before or after it or parentheses around it, the locale's currency
// symbol, the locale's group separator anywhere in the integer part, the locale's decimal
// point and an exponent (E or D). False when the text is not a number.
bool ParseNumberText(QStringView text, const QLocale& locale, ParsedNumber* number);

// Moves trailing zero digits into the exponent.
void StripTrailingZeros(ParsedNumber* number);

// round-half-even(|number| × 10^shift); false when the result is greater than limit.
bool RoundScaled(const ParsedNumber& number, int shift, U128 limit, U128* result);

// The value as the nearest double; false when it is too large for one.
bool ToDouble(const ParsedNumber& number, double* result);

// Exact digits of a double, rounded to significantDigits significant digits.
ParsedNumber FromDouble(double value, int significantDigits);

// A double with at most significantDigits significant digits, in the platform's style:
// 0.1, 1E+20, 1.5E-07, with the locale's decimal point.
QString FormatDouble(double value, int significantDigits, const QLocale& locale);

// An integer mantissa with scale decimal places, trailing fractional zeros removed, with
// the locale's decimal point and a leading "-" when negative and not zero.
QString FormatScaled(U128 mantissa, int scale, bool negative, const QLocale& locale);

U128 Pow10(int n);

// Only the digits 0-9: number and date texts take no other scripts' digits.
inline bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

} // namespace oleauto::detail
