#pragma once

#include "oleauto/bstr.h"
#include "oleauto/varianttypes.h"

#include <QLocale>

#include <cstdint>

// Conversions of DECIMAL values. Failures: DISP_E_OVERFLOW when the value does not fit the
// target, DISP_E_TYPEMISMATCH for text that is not a number, E_INVALIDARG for a decimal
// whose scale is above 28 or whose sign is neither 0 nor DECIMAL_NEG, E_OUTOFMEMORY when a
// string cannot be allocated. Rounding is half to even throughout, as the platform rounds.

// Text in the locale's number format (see VariantChangeType for the accepted forms); up to
// 29 significant digits are kept, more are rounded away; the text's own scale is kept.
HRESULT VarDecFromStr(const OLECHAR* strIn, const QLocale& locale, DECIMAL* pdecOut);
// Plain digits with the locale's decimal point, no trailing fractional zeros: 12.5, -0.25.
HRESULT VarBstrFromDec(const DECIMAL* pdecIn, const QLocale& locale, BSTR* pbstrOut);

// The double rounded to 15 significant digits (a float to 7), trailing zeros removed, so
// that 0.1 becomes exactly 0.1.
HRESULT VarDecFromR8(double dblIn, DECIMAL* pdecOut);
HRESULT VarDecFromR4(float fltIn, DECIMAL* pdecOut);
// The nearest double.
HRESULT VarR8FromDec(const DECIMAL* pdecIn, double* pdblOut);

HRESULT VarDecFromI4(std::int32_t lIn, DECIMAL* pdecOut);
HRESULT VarDecFromI8(std::int64_t i64In, DECIMAL* pdecOut);
HRESULT VarDecFromUI8(std::uint64_t ui64In, DECIMAL* pdecOut);
HRESULT VarI4FromDec(const DECIMAL* pdecIn, std::int32_t* plOut);
HRESULT VarI8FromDec(const DECIMAL* pdecIn, std::int64_t* pi64Out);

// Currency has four decimal places: to decimal exactly (scale 4), from decimal rounded.
HRESULT VarDecFromCy(CY cyIn, DECIMAL* pdecOut);
HRESULT VarCyFromDec(const DECIMAL* pdecIn, CY* pcyOut);

// Results of comparisons.
constexpr HRESULT VARCMP_LT = 0;
constexpr HRESULT VARCMP_EQ = 1;
constexpr HRESULT VARCMP_GT = 2;
constexpr HRESULT VARCMP_NULL = 3;

// Compares the values (1.50 equals 1.5, -0 equals 0): VARCMP_LT, VARCMP_EQ or VARCMP_GT;
// E_INVALIDARG for an invalid decimal.
HRESULT VarDecCmp(const DECIMAL* pdecLeft, const DECIMAL* pdecRight);
