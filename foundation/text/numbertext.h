#pragma once

#include <QString>

#include <string_view>

// Decimal numbers in texts of the design dialogs and the SQL value conversions. The readers
// report through errno, as the C library's conversions do: 0 for a number read, else the
// error (ERANGE for a text that is not a number).

// The trimmed text must consist of "+-0123456789dDeE" and at most one decimal separator, "."
// or the C locale's decimal point; "d" and "D" are exponent letters like "e". The whole text
// must make the number. Anything else gives 0 with ERANGE; a conversion error (overflow)
// gives 0 with its errno.
double ParseDouble(const QString& text);
double ParseDoubleA(std::string_view text);

// The same with the decimal point given, for callers (and tests) that do not go by the C
// locale.
double ParseDoubleWithPoint(std::string_view text, char localePoint);

// Seven significant digits, the C locale's decimal point, and a "0" after a point that would
// end the text ("100.0", "2.5", "1234568.0"); large and small numbers in exponent form.
QString FormatNumber(double number);
