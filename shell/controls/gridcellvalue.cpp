/*
 * Converts between a cell's text and its typed value, and compares such values. ParseCellText and
 * FormatCellValue choose the conversion by cell kind; the formatters go through Converted, which
 * works on a copy and so leaves the caller's value unchanged. Failure is reported as an empty
 * value or a null text, not as an error.
 */
#include "shell/controls/gridcellvalue.h"

#include "shell/controls/gridtypes.h"

#include "foundation/text/leadinginteger.h"
#include "oleauto/changetype.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

constexpr QChar Pilcrow(0x00B6);
constexpr QChar CarriageReturn('\r');
// More decimals than a double carries only shows noise.
constexpr int MaxDecimals = 17;

// Reads the longest number at the start and ignores the rest: "12.5 kg" gives 12.5, "kg" gives 0.
double LeadingReal(const QString& text)
{
    const std::wstring wide = text.toStdWString();
    return std::wcstod(wide.c_str(), nullptr);
}

// The value converted to type; false when it is empty or does not convert.
bool Converted(const oleauto::Variant& value, VARTYPE type, oleauto::Variant& out)
{
    // The standard conversion would turn an empty value into 0 or False, so without this test an
    // empty cell would show a number.
    if (IsEmptyValue(value))
        return false;
    out = value;
    return SUCCEEDED(out.ChangeType(type));
}

QString TextOf(const oleauto::Variant& value)
{
    oleauto::Variant text;
    if (!Converted(value, VT_BSTR, text))
        return QString();
    return oleauto::ToQString(text.get().bstrVal);
}

// The text of a value once it is of type; empty when it does not convert.
QString TextAs(const oleauto::Variant& value, VARTYPE type)
{
    // Converting to the cell's type first matters: a plain number in a Date cell then shows as a
    // date, not as its digits.
    oleauto::Variant typed;
    return Converted(value, type, typed) ? TextOf(typed) : QString();
}

// What a text reads as by the standard conversion; empty when it does not read.
oleauto::Variant ParsedAs(const QString& text, VARTYPE type)
{
    oleauto::Variant parsed(text);
    if (FAILED(parsed.ChangeType(type)))
        return oleauto::Variant();
    return parsed;
}

} // namespace

// Only the carriage return is replaced; in a "\r\n" pair the line feed stays behind the pilcrow.
QString StoreCellReturns(const QString& text)
{
    QString stored = text;
    stored.replace(CarriageReturn, Pilcrow);
    return stored;
}

QString RestoreCellReturns(const QString& text)
{
    QString restored = text;
    restored.replace(Pilcrow, CarriageReturn);
    return restored;
}

oleauto::Variant ParseCellText(int kind, const QString& text)
{
    // Tested before the kind, since the leading-number readers would make 0 of an empty text and a
    // cleared cell would hold a value.
    if (text.isEmpty())
        return oleauto::Variant();
    using Kind = GridTypes::CellKind;
    switch (kind) {
    case Kind::String: return oleauto::Variant(text);
    case Kind::Integer: return oleauto::Variant(LeadingInt32(text));
    case Kind::Real: return oleauto::Variant(LeadingReal(text));
    case Kind::Date: return ParsedAs(text, VT_DATE);
    case Kind::Currency: return ParsedAs(text, VT_CY);
    default: return oleauto::Variant();
    }
}

QString FormatCellValue(int kind, int decimals, const oleauto::Variant& value)
{
    using Kind = GridTypes::CellKind;
    switch (kind) {
    case Kind::String: return FormatStringValue(value);
    case Kind::Integer: return FormatIntegerValue(value);
    case Kind::Real: return FormatRealValue(value, decimals);
    case Kind::Date: return FormatDateValue(value);
    case Kind::Currency: return FormatCurrencyValue(value);
    default: return QString();
    }
}

QString FormatStringValue(const oleauto::Variant& value)
{
    return TextOf(value);
}

QString FormatIntegerValue(const oleauto::Variant& value)
{
    oleauto::Variant number;
    return Converted(value, VT_I4, number) ? QString::number(number.get().lVal) : QString();
}

QString FormatRealValue(const oleauto::Variant& value, int decimals)
{
    oleauto::Variant number;
    // Infinity and NaN have no fixed-point text, so they show as nothing; a typed "1e999"
    // overflows to infinity and ends here.
    if (!Converted(value, VT_R8, number) || !std::isfinite(number.get().dblVal))
        return QString();
    // Out-of-range settings are pulled in: -1 becomes 0 and 30 becomes 17.
    const int places = std::clamp(decimals, 0, MaxDecimals);
    QString text = QString::number(number.get().dblVal, 'f', places);
    // With 2 places 3.14159 gives "3.14"; with 0 places 3.0 gives "3" and the point is added here,
    // making "3.".
    if (places == 0)
        text += QLatin1Char('.');
    return text;
}

QString FormatDateValue(const oleauto::Variant& value)
{
    return TextAs(value, VT_DATE);
}

QString FormatCurrencyValue(const oleauto::Variant& value)
{
    return TextAs(value, VT_CY);
}

bool ValueAsBool(const oleauto::Variant& value, bool* ok)
{
    oleauto::Variant flag;
    const bool converts = Converted(value, VT_BOOL, flag);
    // Lets a caller tell a value that reads as false from one that does not convert; both return
    // false.
    if (ok)
        *ok = converts;
    return converts && flag.get().boolVal != VARIANT_FALSE;
}

bool SameValue(const oleauto::Variant& a, const oleauto::Variant& b)
{
    const VARIANT& x = a.get();
    const VARIANT& y = b.get();
    // No conversion is tried, so an integer 5 and a real 5.0 differ.
    if (x.vt != y.vt)
        return false;
    // Arrays and references match by address alone; two separate arrays with the same elements
    // count as different.
    if (x.vt & (VT_ARRAY | VT_BYREF))
        return x.byref == y.byref;
    switch (x.vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I1:
    case VT_UI1: return x.bVal == y.bVal;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return x.iVal == y.iVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
    case VT_HRESULT: return x.lVal == y.lVal;
    case VT_R4: return x.fltVal == y.fltVal;
    case VT_R8:
    case VT_DATE: return x.dblVal == y.dblVal;
    case VT_CY:
    case VT_I8:
    case VT_UI8: return x.llVal == y.llVal;
    case VT_BSTR: {
        // The length is 0 for a null string too, so null and empty strings match and memcmp never
        // sees a null pointer. Counting bytes also includes embedded null characters.
        const std::uint32_t length = SysStringByteLen(x.bstrVal);
        return length == SysStringByteLen(y.bstrVal) && (length == 0 || std::memcmp(x.bstrVal, y.bstrVal, length) == 0);
    }
    case VT_DECIMAL:
        // Compares the representation, not the amount: 1.0 (10 at scale 1) and 1.00 (100 at scale
        // 2) differ.
        return x.decVal.scale == y.decVal.scale && x.decVal.sign == y.decVal.sign && x.decVal.Hi32 == y.decVal.Hi32
            && x.decVal.Lo64 == y.decVal.Lo64;
    default: return x.byref == y.byref;
    }
}
