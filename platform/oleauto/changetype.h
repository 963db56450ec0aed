#pragma once

#include "oleauto/variant.h"

#include <QLocale>

#include <cstdint>

// Flags of VariantChangeType. VARIANT_NOVALUEPROP and VARIANT_NOUSEROVERRIDE are accepted
// and change nothing here: interfaces have no default value to read, and a QLocale carries no
// user overrides.
constexpr std::uint16_t VARIANT_NOVALUEPROP = 0x01;
constexpr std::uint16_t VARIANT_ALPHABOOL = 0x02;
constexpr std::uint16_t VARIANT_NOUSEROVERRIDE = 0x04;
constexpr std::uint16_t VARIANT_LOCALBOOL = 0x10;

// Puts src converted to type vt into dest (dest may be src). dest is cleared only when the
// conversion succeeds; on failure it is left as it was. A VT_BYREF source is converted from
// the value it refers to. Text is read and written in the given locale; VariantChangeType
// uses the user's default locale (QLocale()), as the platform does.
//
// Rules:
// - same type: a copy (VariantCopy);
// - VT_EMPTY converts to 0, "", VARIANT_FALSE, DATE 0 or a null interface pointer, and to
//   VT_NULL; VT_NULL converts to nothing but itself (DISP_E_TYPEMISMATCH);
// - numbers (integers, VT_R4, VT_R8, VT_CY, VT_DECIMAL, VT_DATE as its day count) convert
//   among themselves; floating point, currency and decimal values round half to even when
//   an integer or four places are wanted; a value out of the target's range is
//   DISP_E_OVERFLOW;
// - VT_BOOL as a number is its value (VARIANT_TRUE is -1; unsigned targets take the bits);
//   any non-zero number is VARIANT_TRUE;
// - to VT_BSTR: integers in decimal, VT_R8 with 15 and VT_R4 with 7 significant digits
//   (1E+20, 1.5E-07), VT_CY and VT_DECIMAL without trailing zeros, VT_DATE as
//   VarBstrFromDate does, VT_BOOL as "-1"/"0" or, with VARIANT_ALPHABOOL or
//   VARIANT_LOCALBOOL, "True"/"False"; always the locale's decimal point, "-" and no grouping;
// - from VT_BSTR: numbers with blanks around them, a sign before or after or parentheses,
//   the locale's decimal point, its group separator, its currency symbol and an exponent;
//   "True"/"False" (any case) or a number for VT_BOOL; VarDateFromStr for VT_DATE; text
//   that does not read is DISP_E_TYPEMISMATCH;
// - VT_ARRAY | VT_UI1 and VT_BSTR convert into each other byte for byte;
// - VT_UNKNOWN and VT_DISPATCH convert into each other through QueryInterface; other
//   conversions of interfaces, errors and arrays are DISP_E_TYPEMISMATCH;
// - a vt that a VARIANT cannot hold, or one with VT_BYREF, is DISP_E_BADVARTYPE.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, std::uint16_t flags, VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* src, const QLocale& locale, std::uint16_t flags,
                            VARTYPE vt);

// "True"/"False" in any case, or a number (non-zero is VARIANT_TRUE).
HRESULT VarBoolFromStr(const OLECHAR* strIn, const QLocale& locale, VARIANT_BOOL* pboolOut);
