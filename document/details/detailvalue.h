#pragma once

#include "oleauto/variantvalue.h"

#include <QString>

#include <cstdint>

// The text of a stored detail value: empty for an empty value; VT_I4 in decimal; VT_R8
// rounded to two decimals with "." ("12.50", "0.50"); a date in the user's short date
// format with a numeric month; any other value by the standard conversion to text in the
// user's locale. A value that does not convert gives an empty text.
QString DetailValueToText(const oleauto::Variant& value);

// The value in the variant form of a detail field type: text (0) as VT_BSTR (a date as its
// short date text); integer (1), real (2), currency (4) and yes/no (5) as VT_I4, VT_R8,
// VT_CY and VT_BOOL by the standard conversion; date (3) as VT_DATE, a text being read in
// the locale's day, month and year order and an empty value staying empty; graphic (6) and
// unknown types VT_EMPTY. Anything that does not convert gives VT_EMPTY.
oleauto::Variant ConvertDetailValue(const oleauto::Variant& value, std::uint32_t fieldType);
