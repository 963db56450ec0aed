/*
 * Converts between CY, a 64-bit count of ten-thousandths, and text, doubles and integers. Values
 * are scaled by 10000 on the way in and divided by it on the way out. Text input and integer
 * output share RoundScaled, which rounds and applies a limit on the magnitude. Integer input is
 * multiplied in 128 bits and checked against the 64-bit range afterwards.
 */
#include "oleauto/currency.h"

#include "oleauto/decimal_p.h"

#include <cmath>
#include <limits>

namespace oleauto::detail {

// Rounds to four places, so 1.23445 becomes 12344 and 1.23455 becomes 12346.
HRESULT CurrencyFromParsed(const ParsedNumber& number, CY* result)
{
    // The negative side reaches one unit further, to 2^63, as the int64 range does.
    const U128 limit = number.negative ? (U128{1} << 63) : (U128{1} << 63) - 1;
    U128 magnitude = 0;
    if (!RoundScaled(number, 4, limit, &magnitude))
        return DISP_E_OVERFLOW;
    // Negated in 128 bits because a magnitude of 2^63 fits int64 only once it is negative.
    const Int128 value = number.negative ? -static_cast<Int128>(magnitude) : static_cast<Int128>(magnitude);
    *result = CY{static_cast<std::int64_t>(value)};
    return S_OK;
}

} // namespace oleauto::detail

namespace {

using oleauto::detail::Int128;

constexpr std::int64_t kUnit = 10000;

HRESULT CurrencyFromInteger(Int128 value, CY* result)
{
    if (!result)
        return E_INVALIDARG;
    const Int128 scaled = value * kUnit;
    if (scaled < std::numeric_limits<std::int64_t>::min() || scaled > std::numeric_limits<std::int64_t>::max())
        return DISP_E_OVERFLOW;
    *result = CY{static_cast<std::int64_t>(scaled)};
    return S_OK;
}

// Rounds half to even: 2.5, stored as 25000, gives 2 and 3.5 gives 4. lowest must not be positive,
// as its negation is the limit for negative amounts.
HRESULT IntegerFromCurrency(CY value, Int128 lowest, Int128 highest, Int128* result)
{
    using namespace oleauto::detail;
    const ParsedNumber number = ToParsed(value);
    const U128 limit = number.negative ? static_cast<U128>(-lowest) : static_cast<U128>(highest);
    U128 magnitude = 0;
    if (!RoundScaled(number, 0, limit, &magnitude))
        return DISP_E_OVERFLOW;
    *result = number.negative ? -static_cast<Int128>(magnitude) : static_cast<Int128>(magnitude);
    return S_OK;
}

} // namespace

HRESULT VarCyFromStr(const OLECHAR* strIn, const QLocale& locale, CY* pcyOut)
{
    using namespace oleauto::detail;
    if (!strIn || !pcyOut)
        return E_INVALIDARG;
    ParsedNumber number;
    if (!ParseNumberText(QStringView(strIn), locale, &number))
        return DISP_E_TYPEMISMATCH;
    return CurrencyFromParsed(number, pcyOut);
}

HRESULT VarBstrFromCy(CY cyIn, const QLocale& locale, BSTR* pbstrOut)
{
    using namespace oleauto::detail;
    if (!pbstrOut)
        return E_INVALIDARG;
    const bool negative = cyIn.int64 < 0;
    // Negating in unsigned 128-bit arithmetic also works for the int64 minimum, whose magnitude
    // int64 cannot hold. With scale 4 a magnitude of 125000 prints as 12.5.
    const U128 magnitude = negative ? U128{0} - static_cast<U128>(static_cast<Int128>(cyIn.int64))
                                    : static_cast<U128>(cyIn.int64);
    *pbstrOut = oleauto::AllocBstr(FormatScaled(magnitude, 4, negative, locale));
    return *pbstrOut ? S_OK : E_OUTOFMEMORY;
}

HRESULT VarCyFromR8(double dblIn, CY* pcyOut)
{
    if (!pcyOut)
        return E_INVALIDARG;
    // Scaling first and rounding the product half to even is what the platform does; the
    // bounds are the two powers of two around the 64-bit range, both exact doubles.
    const double scaled = std::nearbyint(dblIn * kUnit);
    // NaN fails both comparisons and ends as an overflow. The upper bound is exclusive because
    // 2^63 is one more than int64 can hold.
    if (!(scaled >= -0x1p63 && scaled < 0x1p63))
        return DISP_E_OVERFLOW;
    *pcyOut = CY{static_cast<std::int64_t>(scaled)};
    return S_OK;
}

// Exact for small amounts, but counts beyond 2^53 may lose their last digits.
HRESULT VarR8FromCy(CY cyIn, double* pdblOut)
{
    if (!pdblOut)
        return E_INVALIDARG;
    *pdblOut = static_cast<double>(cyIn.int64) / kUnit;
    return S_OK;
}

HRESULT VarCyFromI4(std::int32_t lIn, CY* pcyOut) { return CurrencyFromInteger(lIn, pcyOut); }

HRESULT VarCyFromI8(std::int64_t i64In, CY* pcyOut) { return CurrencyFromInteger(i64In, pcyOut); }

// The output is written only on success, so the caller's variable keeps its value after an
// overflow.
HRESULT VarI4FromCy(CY cyIn, std::int32_t* plOut)
{
    if (!plOut)
        return E_INVALIDARG;
    Int128 value = 0;
    const HRESULT hr = IntegerFromCurrency(cyIn, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max(), &value);
    if (SUCCEEDED(hr))
        *plOut = static_cast<std::int32_t>(value);
    return hr;
}

// A CY divided by 10000 fits int64 with room to spare, so the range passed here does not cut
// anything off.
HRESULT VarI8FromCy(CY cyIn, std::int64_t* pi64Out)
{
    if (!pi64Out)
        return E_INVALIDARG;
    Int128 value = 0;
    const HRESULT hr = IntegerFromCurrency(cyIn, std::numeric_limits<std::int64_t>::min(),
                                           std::numeric_limits<std::int64_t>::max(), &value);
    if (SUCCEEDED(hr))
        *pi64Out = static_cast<std::int64_t>(value);
    return hr;
}
