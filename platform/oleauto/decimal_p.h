#pragma once

// Shared by the conversion sources only: DECIMAL and CY values as 128-bit integers and as
// digits.

#include "oleauto/numbertext_p.h"
#include "oleauto/varianttypes.h"

namespace oleauto::detail {

constexpr U128 kDecimalMax = (U128{1} << 96) - 1;

bool IsValidDecimal(const DECIMAL& value);
U128 MantissaOf(const DECIMAL& value);
DECIMAL MakeDecimal(U128 mantissa, int scale, bool negative);
ParsedNumber ToParsed(const DECIMAL& value);
ParsedNumber ToParsed(CY value);
// The value with the largest scale (at most 28) that keeps it within 96 bits.
HRESULT DecimalFromParsed(const ParsedNumber& number, DECIMAL* result);
// The value rounded to four decimal places; DISP_E_OVERFLOW outside the 64-bit range.
HRESULT CurrencyFromParsed(const ParsedNumber& number, CY* result);

} // namespace oleauto::detail
