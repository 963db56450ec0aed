/*
 * Converts DECIMAL values to and from text, floating-point numbers, integers and currency, and
 * compares two of them. Conversions that may have to round go through ParsedNumber, which holds
 * digits, a power-of-ten exponent and a sign. RoundScaled turns that form into an integer
 * mantissa, and MakeDecimal packs the mantissa with its scale and sign. IsValidDecimal has to pass
 * before a caller's decimal is taken apart, because the later steps rely on a scale of at most 28.
 * No state is kept between calls.
 */
#include "oleauto/decimal.h"

#include "oleauto/currency.h"
#include "oleauto/decimal_p.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace oleauto::detail {

namespace {

// Gives an empty string for 0, which is how ParsedNumber holds zero. The remainders arrive lowest
// digit first, so 120 is collected as 021 and then reversed.
std::string DigitsOf(U128 value)
{
    std::string text;
    while (value != 0) {
        text.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    }
    std::reverse(text.begin(), text.end());
    return text;
}

// The scale becomes a negative exponent: 1250 with scale 2 gives digits 1250 and exponent -2. Zero
// loses its scale and sign, so 0.00 and -0 yield the same number.
ParsedNumber ParsedOf(U128 mantissa, int scale, bool negative)
{
    ParsedNumber number;
    number.digits = DigitsOf(mantissa);
    number.exponent = number.digits.empty() ? 0 : -scale;
    number.negative = negative && mantissa != 0;
    return number;
}

} // namespace

bool IsValidDecimal(const DECIMAL& value)
{
    return value.scale <= DECIMAL_MAX_SCALE && (value.sign == 0 || value.sign == DECIMAL_NEG);
}

// Hi32 is widened before the shift, since shifting a 32-bit value by 64 is undefined.
U128 MantissaOf(const DECIMAL& value) { return (U128{value.Hi32} << 64) | value.Lo64; }

// Checks nothing: the mantissa must fit 96 bits, as the cast to 32 bits drops whatever lies above,
// and the scale must be 0 to 28.
DECIMAL MakeDecimal(U128 mantissa, int scale, bool negative)
{
    DECIMAL value{};
    value.scale = static_cast<std::uint8_t>(scale);
    value.sign = negative ? DECIMAL_NEG : 0;
    value.Hi32 = static_cast<std::uint32_t>(mantissa >> 64);
    value.Lo64 = static_cast<std::uint64_t>(mantissa);
    return value;
}

ParsedNumber ToParsed(const DECIMAL& value)
{
    return ParsedOf(MantissaOf(value), value.scale, value.sign == DECIMAL_NEG);
}

ParsedNumber ToParsed(CY value)
{
    const bool negative = value.int64 < 0;
    // Negating in the unsigned 128-bit type also works for the lowest 64-bit value, whose
    // magnitude does not fit a signed 64-bit integer.
    const U128 magnitude = negative ? U128{0} - static_cast<U128>(static_cast<Int128>(value.int64))
                                    : static_cast<U128>(value.int64);
    return ParsedOf(magnitude, 4, negative);
}

// Starts with the number's own decimal places, capped at 28, and gives up one at a time until the
// mantissa fits. Each attempt rounds the original digits afresh, so no rounded value is rounded
// again. For example, 9 with 28 decimal places would need a mantissa of 9 * 10^28, above the
// maximum of about 7.9 * 10^28, so it is stored with 27.
HRESULT DecimalFromParsed(const ParsedNumber& number, DECIMAL* result)
{
    int scale = number.exponent < 0 ? std::min(-number.exponent, int{DECIMAL_MAX_SCALE}) : 0;
    for (;; --scale) {
        U128 mantissa = 0;
        if (RoundScaled(number, scale, kDecimalMax, &mantissa)) {
            *result = MakeDecimal(mantissa, scale, number.negative && mantissa != 0);
            return S_OK;
        }
        if (scale == 0)
            return DISP_E_OVERFLOW;
    }
}

} // namespace oleauto::detail

using namespace oleauto::detail;

namespace {

HRESULT IntegerFromDecimal(const DECIMAL* value, Int128 lowest, Int128 highest, Int128* result)
{
    if (!value || !result)
        return E_INVALIDARG;
    if (!IsValidDecimal(*value))
        return E_INVALIDARG;
    const ParsedNumber number = ToParsed(*value);
    // The negative range reaches one further than the positive one, so the limit depends on the
    // sign. It applies after rounding: for 32 bits, 2147483647.5 rounds to the even 2147483648 and
    // overflows, while -2147483648.5 rounds to -2147483648 and fits.
    const U128 limit = number.negative ? static_cast<U128>(-lowest) : static_cast<U128>(highest);
    U128 magnitude = 0;
    if (!RoundScaled(number, 0, limit, &magnitude))
        return DISP_E_OVERFLOW;
    *result = number.negative ? -static_cast<Int128>(magnitude) : static_cast<Int128>(magnitude);
    return S_OK;
}

// The 128-bit parameter holds signed and unsigned 64-bit sources alike, and negating the lowest of
// them cannot overflow.
HRESULT DecimalFromInteger(Int128 value, DECIMAL* result)
{
    if (!result)
        return E_INVALIDARG;
    const bool negative = value < 0;
    *result = MakeDecimal(negative ? static_cast<U128>(-value) : static_cast<U128>(value), 0, negative);
    return S_OK;
}

HRESULT DecimalFromDouble(double value, int significantDigits, DECIMAL* result)
{
    if (!result)
        return E_INVALIDARG;
    // Has to come before FromDouble, which returns zero for infinities and NaN.
    if (!std::isfinite(value))
        return DISP_E_OVERFLOW;
    ParsedNumber number = FromDouble(value, significantDigits);
    // With 15 digits, 0.1 arrives as 100000000000000 and exponent -15. Stripping leaves 1 and
    // exponent -1, so the decimal gets scale 1 instead of 15.
    StripTrailingZeros(&number);
    const HRESULT hr = DecimalFromParsed(number, result);
    // A double too small for 28 places is plain 0, not 0 with 28 places.
    if (SUCCEEDED(hr) && MantissaOf(*result) == 0)
        *result = DECIMAL{};
    return hr;
}

} // namespace

HRESULT VarDecFromStr(const OLECHAR* strIn, const QLocale& locale, DECIMAL* pdecOut)
{
    if (!strIn || !pdecOut)
        return E_INVALIDARG;
    ParsedNumber number;
    if (!ParseNumberText(QStringView(strIn), locale, &number))
        return DISP_E_TYPEMISMATCH;
    return DecimalFromParsed(number, pdecOut);
}

HRESULT VarBstrFromDec(const DECIMAL* pdecIn, const QLocale& locale, BSTR* pbstrOut)
{
    if (!pdecIn || !pbstrOut || !IsValidDecimal(*pdecIn))
        return E_INVALIDARG;
    const QString text = FormatScaled(MantissaOf(*pdecIn), pdecIn->scale, pdecIn->sign == DECIMAL_NEG, locale);
    *pbstrOut = oleauto::AllocBstr(text);
    return *pbstrOut ? S_OK : E_OUTOFMEMORY;
}

HRESULT VarDecFromR8(double dblIn, DECIMAL* pdecOut) { return DecimalFromDouble(dblIn, 15, pdecOut); }

// The float widens to a double exactly, so 0.1f brings digits beyond its own precision; rounding
// to 7 removes them and gives 0.1.
HRESULT VarDecFromR4(float fltIn, DECIMAL* pdecOut) { return DecimalFromDouble(fltIn, 7, pdecOut); }

HRESULT VarR8FromDec(const DECIMAL* pdecIn, double* pdblOut)
{
    if (!pdecIn || !pdblOut || !IsValidDecimal(*pdecIn))
        return E_INVALIDARG;
    return ToDouble(ToParsed(*pdecIn), pdblOut) ? S_OK : DISP_E_OVERFLOW;
}

HRESULT VarDecFromI4(std::int32_t lIn, DECIMAL* pdecOut) { return DecimalFromInteger(lIn, pdecOut); }

HRESULT VarDecFromI8(std::int64_t i64In, DECIMAL* pdecOut) { return DecimalFromInteger(i64In, pdecOut); }

HRESULT VarDecFromUI8(std::uint64_t ui64In, DECIMAL* pdecOut) { return DecimalFromInteger(ui64In, pdecOut); }

// The result goes through a local variable, so *plOut is written only on success. A null plOut
// gives E_INVALIDARG whatever the conversion returned.
HRESULT VarI4FromDec(const DECIMAL* pdecIn, std::int32_t* plOut)
{
    Int128 value = 0;
    const HRESULT hr = IntegerFromDecimal(pdecIn, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max(), &value);
    if (SUCCEEDED(hr) && plOut)
        *plOut = static_cast<std::int32_t>(value);
    return plOut ? hr : E_INVALIDARG;
}

HRESULT VarI8FromDec(const DECIMAL* pdecIn, std::int64_t* pi64Out)
{
    Int128 value = 0;
    const HRESULT hr = IntegerFromDecimal(pdecIn, std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<std::int64_t>::max(), &value);
    if (SUCCEEDED(hr) && pi64Out)
        *pi64Out = static_cast<std::int64_t>(value);
    return pi64Out ? hr : E_INVALIDARG;
}

HRESULT VarDecFromCy(CY cyIn, DECIMAL* pdecOut)
{
    if (!pdecOut)
        return E_INVALIDARG;
    const ParsedNumber number = ToParsed(cyIn);
    U128 mantissa = 0;
    // Exponent -4 shifted by 4 is 0, so at most 19 digits are taken over as they are: nothing is
    // rounded and the call cannot fail.
    RoundScaled(number, 4, kDecimalMax, &mantissa);
    *pdecOut = MakeDecimal(mantissa, 4, number.negative);
    return S_OK;
}

HRESULT VarCyFromDec(const DECIMAL* pdecIn, CY* pcyOut)
{
    if (!pdecIn || !pcyOut || !IsValidDecimal(*pdecIn))
        return E_INVALIDARG;
    return CurrencyFromParsed(ToParsed(*pdecIn), pcyOut);
}

HRESULT VarDecCmp(const DECIMAL* pdecLeft, const DECIMAL* pdecRight)
{
    if (!pdecLeft || !pdecRight || !IsValidDecimal(*pdecLeft) || !IsValidDecimal(*pdecRight))
        return E_INVALIDARG;
    // Integer part and the fraction widened to 28 places each fit 128 bits, so the pair
    // compares the values exactly whatever the two scales are.
    auto split = [](const DECIMAL& d) {
        const U128 mantissa = MantissaOf(d);
        const U128 unit = Pow10(d.scale);
        return std::pair{mantissa / unit, (mantissa % unit) * Pow10(DECIMAL_MAX_SCALE - d.scale)};
    };
    const auto left = split(*pdecLeft);
    const auto right = split(*pdecRight);
    // Zero gets sign 0 whatever its sign field says, which makes -0 equal to 0.
    const bool leftZero = left.first == 0 && left.second == 0;
    const bool rightZero = right.first == 0 && right.second == 0;
    const int leftSign = leftZero ? 0 : (pdecLeft->sign == DECIMAL_NEG ? -1 : 1);
    const int rightSign = rightZero ? 0 : (pdecRight->sign == DECIMAL_NEG ? -1 : 1);
    if (leftSign != rightSign)
        return leftSign < rightSign ? VARCMP_LT : VARCMP_GT;
    if (left == right)
        return VARCMP_EQ;
    // Both signs are equal and not 0 here. Among negative values the larger magnitude is the
    // smaller value: for -1 against -2, leftLarger is false and leftSign is -1, so the result is
    // VARCMP_GT.
    const bool leftLarger = left > right;
    return (leftLarger == (leftSign > 0)) ? VARCMP_GT : VARCMP_LT;
}
