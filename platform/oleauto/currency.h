#pragma once

#include "oleauto/bstr.h"
#include "oleauto/varianttypes.h"

#include <QLocale>

#include <cstdint>

// Conversions of CY (currency) values. Failures: DISP_E_OVERFLOW when the value does not fit
// the target, DISP_E_TYPEMISMATCH for text that is not a number, E_OUTOFMEMORY when a string
// cannot be allocated. Rounding to the four places or to integers is half to even.

// Text in the locale's number format (see VariantChangeType for the accepted forms; the
// locale's currency symbol is accepted as well), rounded to four decimal places.
HRESULT VarCyFromStr(const OLECHAR* strIn, const QLocale& locale, CY* pcyOut);
// Plain digits with the locale's decimal point and up to four decimals, trailing zeros
// removed, no currency symbol and no grouping: 12.5, -0.5, 3.
HRESULT VarBstrFromCy(CY cyIn, const QLocale& locale, BSTR* pbstrOut);

HRESULT VarCyFromR8(double dblIn, CY* pcyOut);
HRESULT VarR8FromCy(CY cyIn, double* pdblOut);
HRESULT VarCyFromI4(std::int32_t lIn, CY* pcyOut);
HRESULT VarCyFromI8(std::int64_t i64In, CY* pcyOut);
HRESULT VarI4FromCy(CY cyIn, std::int32_t* plOut);
HRESULT VarI8FromCy(CY cyIn, std::int64_t* pi64Out);
