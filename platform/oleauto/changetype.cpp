/*
 * Converts a VARIANT from one type to another. VariantChangeTypeEx takes an independent copy of
 * the source, lets Coerce pick a converter by target type, and replaces dest only once that
 * converter has succeeded. The converters sort the source with KindOf, carry integers as Int128,
 * and reduce currency, decimals and text to a ParsedNumber when an integer is wanted. Each of them
 * stores the value first and sets result->vt last, so a failed conversion leaves the result as
 * VT_EMPTY.
 */
#include "oleauto/changetype.h"

#include "oleauto/currency.h"
#include "oleauto/date.h"
#include "oleauto/decimal.h"
#include "oleauto/decimal_p.h"
#include "oleauto/numbertext_p.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace {

using oleauto::detail::ParsedNumber;
using oleauto::detail::U128;
using oleauto::detail::Int128;

// How a source value takes part in a conversion.
enum class Kind { Empty, Integer, Bool, Float, Currency, Decimal, Text, Other };

// VT_DATE counts as Float because its value is a double, the day count. VT_NULL, VT_ERROR,
// interfaces and array types fall through to Other, which the numeric converters answer with
// DISP_E_TYPEMISMATCH.
Kind KindOf(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY: return Kind::Empty;
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4: case VT_I8: case VT_UI8:
    case VT_INT: case VT_UINT:
        return Kind::Integer;
    case VT_BOOL: return Kind::Bool;
    case VT_R4: case VT_R8: case VT_DATE: return Kind::Float;
    case VT_CY: return Kind::Currency;
    case VT_DECIMAL: return Kind::Decimal;
    case VT_BSTR: return Kind::Text;
    default: return Kind::Other;
    }
}

// Inclusive bounds. Int128 holds both the int64 minimum and the uint64 maximum, so one signed
// comparison serves signed and unsigned targets alike.
struct IntegerRange {
    Int128 lowest;
    Int128 highest;
};

// Gives nullopt for a type that is not an integer. ToInteger dereferences the answer without a
// test, so a new integer VARTYPE has to be added here as well as in KindOf, IntegerOf and
// StoreInteger.
std::optional<IntegerRange> RangeOf(VARTYPE vt)
{
    auto range = [](auto type) {
        using T = decltype(type);
        return IntegerRange{std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
    };
    switch (vt) {
    case VT_I1: return range(std::int8_t{});
    case VT_UI1: return range(std::uint8_t{});
    case VT_I2: return range(std::int16_t{});
    case VT_UI2: return range(std::uint16_t{});
    case VT_I4: case VT_INT: return range(std::int32_t{});
    case VT_UI4: case VT_UINT: return range(std::uint32_t{});
    case VT_I8: return range(std::int64_t{});
    case VT_UI8: return range(std::uint64_t{});
    default: return std::nullopt;
    }
}

// Meant for Kind::Integer sources: another type reads as 0 instead of failing, so callers test the
// kind first.
Int128 IntegerOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I1: return v.cVal;
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_UI2: return v.uiVal;
    case VT_I4: return v.lVal;
    case VT_UI4: return v.ulVal;
    case VT_INT: return v.intVal;
    case VT_UINT: return v.uintVal;
    case VT_I8: return v.llVal;
    case VT_UI8: return v.ullVal;
    default: return 0;
    }
}

// The casts keep only the low bits, so value must already lie in the range of vt. ToInteger checks
// that before it calls.
void StoreInteger(VARIANT* result, VARTYPE vt, Int128 value)
{
    switch (vt) {
    case VT_I1: result->cVal = static_cast<std::int8_t>(value); break;
    case VT_UI1: result->bVal = static_cast<std::uint8_t>(value); break;
    case VT_I2: result->iVal = static_cast<std::int16_t>(value); break;
    case VT_UI2: result->uiVal = static_cast<std::uint16_t>(value); break;
    case VT_I4: result->lVal = static_cast<std::int32_t>(value); break;
    case VT_UI4: result->ulVal = static_cast<std::uint32_t>(value); break;
    case VT_INT: result->intVal = static_cast<int>(value); break;
    case VT_UINT: result->uintVal = static_cast<unsigned int>(value); break;
    case VT_I8: result->llVal = static_cast<std::int64_t>(value); break;
    case VT_UI8: result->ullVal = static_cast<std::uint64_t>(value); break;
    default: break;
    }
    result->vt = vt;
}

// The default branch reads the date member, so the source must be of Kind::Float.
double FloatOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    default: return v.date;
    }
}

// A null BSTR is the empty text.
const OLECHAR* TextOf(const VARIANT& v) { return v.bstrVal ? v.bstrVal : u""; }

// Integer magnitudes beyond this overflow every integer target.
constexpr U128 kIntegerLimit = U128{1} << 100;

// Rounds to zero decimal places. The limit of 2^100 is not the target's range, which ToInteger
// checks later; it keeps the magnitude well inside Int128, so that the cast and the negation
// cannot overflow.
HRESULT RoundParsed(const ParsedNumber& number, Int128* value)
{
    U128 magnitude = 0;
    if (!oleauto::detail::RoundScaled(number, 0, kIntegerLimit, &magnitude))
        return DISP_E_OVERFLOW;
    *value = number.negative ? -static_cast<Int128>(magnitude) : static_cast<Int128>(magnitude);
    return S_OK;
}

HRESULT ToInteger(const VARIANT& src, const QLocale& locale, VARTYPE vt, VARIANT* result)
{
    // Relies on Coerce sending only integer types here; for another vt the optional would be
    // empty.
    const IntegerRange range = *RangeOf(vt);
    Int128 value = 0;
    HRESULT hr = S_OK;
    switch (KindOf(src.vt)) {
    case Kind::Empty:
        break;
    case Kind::Integer:
        value = IntegerOf(src);
        break;
    case Kind::Bool:
        // VARIANT_TRUE is -1 and stays -1 for signed targets. For VT_UI1 it becomes -1 + 255 + 1 =
        // 255, for VT_UI2 65535.
        value = src.boolVal;
        // Unsigned targets take the bits of the 16-bit value, so VARIANT_TRUE is all ones.
        if (value < 0 && range.lowest == 0)
            value += range.highest + 1;
        break;
    case Kind::Float: {
        // Under the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives
        // 4.
        const double rounded = std::nearbyint(FloatOf(src));
        // The test is written as a negation so that NaN, which fails every comparison, is refused
        // too. The bound also keeps the cast to Int128 defined.
        if (!(std::fabs(rounded) < 0x1p100))
            return DISP_E_OVERFLOW;
        value = static_cast<Int128>(rounded);
        break;
    }
    case Kind::Currency:
        hr = RoundParsed(oleauto::detail::ToParsed(src.cyVal), &value);
        break;
    case Kind::Decimal:
        // A malformed decimal is an invalid argument, not a type mismatch, and is turned away
        // before ToParsed takes it apart.
        if (!oleauto::detail::IsValidDecimal(src.decVal))
            return E_INVALIDARG;
        hr = RoundParsed(oleauto::detail::ToParsed(src.decVal), &value);
        break;
    case Kind::Text: {
        ParsedNumber number;
        if (!oleauto::detail::ParseNumberText(QStringView(TextOf(src)), locale, &number))
            return DISP_E_TYPEMISMATCH;
        hr = RoundParsed(number, &value);
        break;
    }
    case Kind::Other:
        return DISP_E_TYPEMISMATCH;
    }
    if (FAILED(hr))
        return hr;
    // Checked after rounding, because rounding can leave the range: 255.5 becomes 256, which
    // VT_UI1 cannot hold, while 254.5 becomes 254 and fits.
    if (value < range.lowest || value > range.highest)
        return DISP_E_OVERFLOW;
    StoreInteger(result, vt, value);
    return S_OK;
}

// Common path of ToReal and ToDate. VARIANT_TRUE yields -1.0, and 64-bit integers beyond 2^53 may
// lose their lowest digits. Only sources of Kind::Text use the locale.
HRESULT ToDouble(const VARIANT& src, const QLocale& locale, double* value)
{
    switch (KindOf(src.vt)) {
    case Kind::Empty:
        *value = 0.0;
        return S_OK;
    case Kind::Integer:
        *value = static_cast<double>(IntegerOf(src));
        return S_OK;
    case Kind::Bool:
        *value = src.boolVal;
        return S_OK;
    case Kind::Float:
        *value = FloatOf(src);
        return S_OK;
    case Kind::Currency:
        return VarR8FromCy(src.cyVal, value);
    case Kind::Decimal:
        return VarR8FromDec(&src.decVal, value);
    case Kind::Text: {
        ParsedNumber number;
        if (!oleauto::detail::ParseNumberText(QStringView(TextOf(src)), locale, &number))
            return DISP_E_TYPEMISMATCH;
        return oleauto::detail::ToDouble(number, value) ? S_OK : DISP_E_OVERFLOW;
    }
    case Kind::Other:
        break;
    }
    return DISP_E_TYPEMISMATCH;
}

HRESULT ToReal(const VARIANT& src, const QLocale& locale, VARTYPE vt, VARIANT* result)
{
    double value = 0.0;
    const HRESULT hr = ToDouble(src, locale, &value);
    if (FAILED(hr))
        return hr;
    if (vt == VT_R4) {
        // Infinity and NaN have a float form and pass through. A finite double such as 1E+39 would
        // have no float value, so it is an overflow.
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
            return DISP_E_OVERFLOW;
        result->fltVal = static_cast<float>(value);
    } else {
        result->dblVal = value;
    }
    result->vt = vt;
    return S_OK;
}

HRESULT ToDate(const VARIANT& src, const QLocale& locale, VARIANT* result)
{
    DATE value = 0.0;
    if (src.vt == VT_BSTR) {
        const HRESULT hr = VarDateFromStr(TextOf(src), locale, 0, &value);
        if (FAILED(hr))
            return hr;
    } else {
        const HRESULT hr = ToDouble(src, locale, &value);
        if (FAILED(hr))
            return hr;
        // The bounds lie one day outside the limits because a time of day moves the value away
        // from zero: 18:00 on the day kDateMin is stored as kDateMin - 0.75. NaN fails the test as
        // well.
        if (!(value > oleauto::kDateMin - 1.0 && value < oleauto::kDateMax + 1.0))
            return DISP_E_OVERFLOW;
    }
    result->date = value;
    result->vt = VT_DATE;
    return S_OK;
}

HRESULT ToCurrency(const VARIANT& src, const QLocale& locale, VARIANT* result)
{
    HRESULT hr = S_OK;
    CY value{0};
    switch (KindOf(src.vt)) {
    case Kind::Empty:
        break;
    case Kind::Integer:
    case Kind::Bool: {
        // The product is formed in 128 bits, so it cannot wrap before the range check. The largest
        // whole amount that fits is 922337203685477; one more gives DISP_E_OVERFLOW. VARIANT_TRUE
        // becomes -10000, the currency value -1.
        const Int128 scaled = (src.vt == VT_BOOL ? Int128{src.boolVal} : IntegerOf(src)) * 10000;
        if (scaled < std::numeric_limits<std::int64_t>::min() || scaled > std::numeric_limits<std::int64_t>::max())
            return DISP_E_OVERFLOW;
        value.int64 = static_cast<std::int64_t>(scaled);
        break;
    }
    case Kind::Float:
        hr = VarCyFromR8(FloatOf(src), &value);
        break;
    case Kind::Currency:
        value = src.cyVal;
        break;
    case Kind::Decimal:
        hr = VarCyFromDec(&src.decVal, &value);
        break;
    case Kind::Text:
        // TextOf turns a null BSTR into empty text, so it is judged as text and does not fail as a
        // null argument.
        hr = VarCyFromStr(TextOf(src), locale, &value);
        break;
    case Kind::Other:
        return DISP_E_TYPEMISMATCH;
    }
    if (FAILED(hr))
        return hr;
    result->cyVal = value;
    result->vt = VT_CY;
    return S_OK;
}

HRESULT ToDecimal(const VARIANT& src, const QLocale& locale, VARIANT* result)
{
    HRESULT hr = S_OK;
    DECIMAL value{};
    switch (KindOf(src.vt)) {
    case Kind::Empty:
        break;
    case Kind::Integer:
    case Kind::Bool: {
        // A decimal keeps its sign apart from its mantissa, so -5 is passed on as magnitude 5,
        // scale 0 and a negative flag. Negating in Int128 also works for the int64 minimum.
        const Int128 integer = src.vt == VT_BOOL ? Int128{src.boolVal} : IntegerOf(src);
        value = oleauto::detail::MakeDecimal(integer < 0 ? static_cast<U128>(-integer) : static_cast<U128>(integer), 0,
                                             integer < 0);
        break;
    }
    case Kind::Float:
        // A VT_R4 is handed over as a float and not widened first, since widening would turn 0.1
        // into 0.10000000149 and bring in digits the source never had.
        hr = src.vt == VT_R4 ? VarDecFromR4(src.fltVal, &value) : VarDecFromR8(FloatOf(src), &value);
        break;
    case Kind::Currency:
        hr = VarDecFromCy(src.cyVal, &value);
        break;
    case Kind::Decimal:
        value = src.decVal;
        break;
    case Kind::Text:
        hr = VarDecFromStr(TextOf(src), locale, &value);
        break;
    case Kind::Other:
        return DISP_E_TYPEMISMATCH;
    }
    if (FAILED(hr))
        return hr;
    result->decVal = value;
    result->vt = VT_DECIMAL;
    return S_OK;
}

// Tests the stored value without rounding it, so 0.3 is VARIANT_TRUE here although it converts to
// the integer 0. NaN differs from 0.0 and is therefore VARIANT_TRUE too.
HRESULT ToBool(const VARIANT& src, const QLocale& locale, VARIANT* result)
{
    bool value = false;
    switch (KindOf(src.vt)) {
    case Kind::Empty:
        break;
    case Kind::Integer:
        value = IntegerOf(src) != 0;
        break;
    case Kind::Bool:
        value = src.boolVal != 0;
        break;
    case Kind::Float:
        value = FloatOf(src) != 0.0;
        break;
    case Kind::Currency:
        value = src.cyVal.int64 != 0;
        break;
    case Kind::Decimal:
        if (!oleauto::detail::IsValidDecimal(src.decVal))
            return E_INVALIDARG;
        // A zero mantissa means zero whatever the scale and sign, so 0.00 is false.
        value = oleauto::detail::MantissaOf(src.decVal) != 0;
        break;
    case Kind::Text: {
        VARIANT_BOOL parsed = VARIANT_FALSE;
        const HRESULT hr = VarBoolFromStr(TextOf(src), locale, &parsed);
        if (FAILED(hr))
            return hr;
        value = parsed != VARIANT_FALSE;
        break;
    }
    case Kind::Other:
        return DISP_E_TYPEMISMATCH;
    }
    result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    result->vt = VT_BOOL;
    return S_OK;
}

// Negative values go through the signed type and the others through the unsigned one. Together
// they cover everything from the int64 minimum to 18446744073709551615, which neither type could
// print alone.
QString IntegerText(Int128 value)
{
    return value < 0 ? QString::number(static_cast<qlonglong>(value)) : QString::number(static_cast<qulonglong>(value));
}

// Switches on the exact type and not on its Kind, since VT_R4, VT_R8 and VT_DATE share a Kind but
// print differently. A branch fills either text or made.
HRESULT ToText(const VARIANT& src, const QLocale& locale, std::uint16_t flags, VARIANT* result)
{
    QString text;
    BSTR made = nullptr;
    HRESULT hr = S_OK;
    switch (src.vt) {
    case VT_EMPTY:
        break;
    case VT_BOOL:
        if (flags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL))
            text = src.boolVal ? QStringLiteral("True") : QStringLiteral("False");
        else
            text = QString::number(src.boolVal);
        break;
    case VT_R4:
        text = oleauto::detail::FormatDouble(src.fltVal, 7, locale);
        break;
    case VT_R8:
        text = oleauto::detail::FormatDouble(src.dblVal, 15, locale);
        break;
    case VT_DATE:
        hr = VarBstrFromDate(src.date, locale, 0, &made);
        break;
    case VT_CY:
        hr = VarBstrFromCy(src.cyVal, locale, &made);
        break;
    case VT_DECIMAL:
        hr = VarBstrFromDec(&src.decVal, locale, &made);
        break;
    default:
        // The integer types share this branch. VT_NULL, VT_ERROR and the interfaces also arrive
        // here and are refused.
        if (KindOf(src.vt) != Kind::Integer)
            return DISP_E_TYPEMISMATCH;
        text = IntegerText(IntegerOf(src));
        break;
    }
    if (FAILED(hr))
        return hr;
    // A null made means that the branch produced text, possibly empty as for VT_EMPTY, which still
    // has to become a BSTR. The other branches have allocated theirs already.
    if (!made) {
        made = oleauto::AllocBstr(text);
        if (!made)
            return E_OUTOFMEMORY;
    }
    result->bstrVal = made;
    result->vt = VT_BSTR;
    return S_OK;
}

// An empty source or a null pointer gives a null interface. Otherwise the reference that
// QueryInterface adds passes to result, and VariantClear releases it later.
HRESULT ToInterface(const VARIANT& src, VARTYPE vt, VARIANT* result)
{
    IUnknown* pointer = nullptr;
    // Both interface types are read through punkVal, which works because IDispatch derives from
    // IUnknown and the members share storage.
    if (src.vt == VT_UNKNOWN || src.vt == VT_DISPATCH) {
        if (src.punkVal) {
            void* answered = nullptr;
            const HRESULT hr = src.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &answered);
            if (FAILED(hr))
                return hr;
            pointer = static_cast<IUnknown*>(answered);
        }
    } else if (src.vt != VT_EMPTY) {
        return DISP_E_TYPEMISMATCH;
    }
    if (vt == VT_DISPATCH)
        result->pdispVal = static_cast<IDispatch*>(pointer);
    else
        result->punkVal = pointer;
    result->vt = vt;
    return S_OK;
}

// Counts bytes, not characters, and leaves out the terminator: a text of two UTF-16 units gives
// four elements. A null BSTR has length 0 and gives an empty array, with no copy from the null
// pointer.
HRESULT BytesFromText(const VARIANT& src, VARIANT* result)
{
    const std::uint32_t length = SysStringByteLen(src.bstrVal);
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, length);
    if (!array)
        return E_OUTOFMEMORY;
    if (length > 0)
        std::memcpy(array->pvData, src.bstrVal, length);
    result->parray = array;
    result->vt = VT_ARRAY | VT_UI1;
    return S_OK;
}

// The bytes become the string's raw storage without any decoding, which undoes BytesFromText. A
// null array gives an empty string.
HRESULT TextFromBytes(const VARIANT& src, VARIANT* result)
{
    SAFEARRAY* array = src.parray;
    const std::uint64_t length = array ? oleauto::ElementCount(*array) : 0;
    BSTR text = SysAllocStringByteLen(array ? static_cast<const char*>(array->pvData) : nullptr,
                                      static_cast<std::uint32_t>(length));
    if (!text)
        return E_OUTOFMEMORY;
    result->bstrVal = text;
    result->vt = VT_BSTR;
    return S_OK;
}

// Converts a by-value source of another type than vt into the empty result.
HRESULT Coerce(const VARIANT& src, const QLocale& locale, std::uint16_t flags, VARTYPE vt, VARIANT* result)
{
    // The result arrives as VT_EMPTY, so success needs no store.
    if (vt == VT_EMPTY)
        return src.vt == VT_NULL ? DISP_E_TYPEMISMATCH : S_OK;
    if (vt == VT_NULL) {
        if (src.vt != VT_EMPTY)
            return DISP_E_TYPEMISMATCH;
        result->vt = VT_NULL;
        return S_OK;
    }
    if (vt == (VT_ARRAY | VT_UI1) && src.vt == VT_BSTR)
        return BytesFromText(src, result);
    if (vt == VT_BSTR && src.vt == (VT_ARRAY | VT_UI1))
        return TextFromBytes(src, result);
    // Has to follow the two byte conversions above, the only array cases handled. Without it an
    // array vt would reach the default case below, where RangeOf has no range for it.
    if ((vt & VT_ARRAY) || (src.vt & VT_ARRAY))
        return DISP_E_TYPEMISMATCH;

    switch (vt) {
    case VT_BSTR: return ToText(src, locale, flags, result);
    case VT_BOOL: return ToBool(src, locale, result);
    case VT_DATE: return ToDate(src, locale, result);
    case VT_R4: case VT_R8: return ToReal(src, locale, vt, result);
    case VT_CY: return ToCurrency(src, locale, result);
    case VT_DECIMAL: return ToDecimal(src, locale, result);
    case VT_UNKNOWN: case VT_DISPATCH: return ToInterface(src, vt, result);
    case VT_ERROR: return DISP_E_TYPEMISMATCH;
    // Whatever is left must be one of the integer types that RangeOf knows.
    default: return ToInteger(src, locale, vt, result);
    }
}

} // namespace

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, std::uint16_t flags, VARTYPE vt)
{
    return VariantChangeTypeEx(dest, src, QLocale(), flags, vt);
}

HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* src, const QLocale& locale, std::uint16_t flags, VARTYPE vt)
{
    if (!dest || !src)
        return E_INVALIDARG;
    if (!oleauto::IsValidVariantType(src->vt) || !oleauto::IsValidVariantType(vt) || (vt & VT_BYREF))
        return DISP_E_BADVARTYPE;

    // Work on a by-value copy, so that dest may be src or what src refers to.
    VARIANT value;
    VariantInit(&value);
    HRESULT hr = VariantCopyInd(&value, src);
    if (FAILED(hr))
        return hr;
    VARIANT result;
    VariantInit(&result);
    // With equal types the copy itself is the answer. Swapping moves its ownership into result and
    // leaves value empty, so the VariantClear below does not free what result now holds.
    if (value.vt == vt)
        std::swap(result, value);
    else
        hr = Coerce(value, locale, flags, vt, &result);
    VariantClear(&value);
    // dest is released only after the conversion has worked. Should the release itself fail,
    // result is freed and the error returned.
    if (SUCCEEDED(hr))
        hr = VariantClear(dest);
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    *dest = result;
    // dest now owns whatever result held, which is why result is not cleared on this path.
    return S_OK;
}

HRESULT VarBoolFromStr(const OLECHAR* strIn, const QLocale& locale, VARIANT_BOOL* pboolOut)
{
    if (!strIn || !pboolOut)
        return E_INVALIDARG;
    // The two words are compared before any number is tried, and they are English in every locale.
    const QStringView text = QStringView(strIn).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        *pboolOut = VARIANT_TRUE;
        return S_OK;
    }
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        *pboolOut = VARIANT_FALSE;
        return S_OK;
    }
    ParsedNumber number;
    // Zero is recognised by an empty digit list, so this depends on ParseNumberText leaving no
    // digits for a zero.
    if (!oleauto::detail::ParseNumberText(text, locale, &number))
        return DISP_E_TYPEMISMATCH;
    *pboolOut = number.digits.empty() ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
}
