/*
 * Supplies the helpers for the automation tests: builders that set up a VARIANT or DECIMAL, a COM
 * object that answers interface queries, and Describe, which turns a VARIANT into text. Describe
 * puts the type before the value, so a test comparing its strings checks both at once.
 */
#include "oleautotestsupport.h"

#include "oleauto/bstr.h"
#include "oleauto/int128_p.h"

#include <charconv>
#include <iomanip>
#include <sstream>

namespace oleautotest {

HRESULT CountedObject::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    // Both interfaces return the same pointer, as COM identity requires. IDispatch is offered only
    // if m_answersDispatch is set, so a test can have an object that is merely IUnknown.
    if (riid == IID_IUnknown || (m_answersDispatch && riid == IID_IDispatch)) {
        *ppvObject = static_cast<IDispatch*>(this);
        // The caller receives a reference of its own and has to release it.
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

namespace {

std::string DecimalText(const DECIMAL& d)
{
    // Hi32 must be widened before the shift, because shifting a 32-bit value by 64 is undefined.
    const oleauto::detail::U128 mantissa = (static_cast<oleauto::detail::U128>(d.Hi32) << 64) | d.Lo64;
    std::string digits;
    oleauto::detail::U128 rest = mantissa;
    // The body runs once even for a zero mantissa, so zero yields "0" and not an empty string.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
        rest /= 10;
    } while (rest != 0);
    return std::string(d.sign ? "-" : "") + digits + "e-" + std::to_string(d.scale);
}

// The shortest text that reads back as the same number.
template <typename T>
std::string Shortest(T value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars writes no terminating null, so the end must come from the returned pointer.
    return std::string(buffer, written.ptr);
}

} // namespace

std::string Describe(const VARIANT& value)
{
    std::ostringstream out;
    switch (value.vt) {
    case VT_EMPTY: out << "EMPTY"; break;
    case VT_NULL: out << "NULL"; break;
    // Without the widening to int, the stream would print the byte as a character.
    case VT_I1: out << "I1 " << int{value.cVal}; break;
    case VT_UI1: out << "UI1 " << unsigned{value.bVal}; break;
    case VT_I2: out << "I2 " << value.iVal; break;
    case VT_UI2: out << "UI2 " << value.uiVal; break;
    case VT_I4: out << "I4 " << value.lVal; break;
    case VT_UI4: out << "UI4 " << value.ulVal; break;
    case VT_INT: out << "INT " << value.intVal; break;
    case VT_UINT: out << "UINT " << value.uintVal; break;
    case VT_I8: out << "I8 " << value.llVal; break;
    case VT_UI8: out << "UI8 " << value.ullVal; break;
    case VT_R4: out << "R4 " << Shortest(value.fltVal); break;
    case VT_R8: out << "R8 " << Shortest(value.dblVal); break;
    case VT_DATE: out << "DATE " << Shortest(value.date); break;
    case VT_CY: out << "CY " << value.cyVal.int64; break;
    case VT_BOOL: out << "BOOL " << value.boolVal; break;
    case VT_ERROR: out << "ERROR " << std::hex << value.scode; break;
    case VT_DECIMAL: out << "DECIMAL " << DecimalText(value.decVal); break;
    case VT_BSTR:
        // A null BSTR prints as null without quotes, which keeps it apart from an empty string,
        // printed as "".
        out << "BSTR " << (value.bstrVal ? '"' + oleauto::ToQString(value.bstrVal).toStdString() + '"' : "null");
        break;
    case VT_UNKNOWN: out << "UNKNOWN " << value.punkVal; break;
    case VT_DISPATCH: out << "DISPATCH " << value.pdispVal; break;
    // Types with added flags, such as arrays or references, match no case above and show only
    // their type number.
    default: out << "vt 0x" << std::hex << value.vt; break;
    }
    return out.str();
}

VARIANT MakeI4(std::int32_t value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT MakeR8(double value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = value;
    return v;
}

// The VARIANT holds a newly allocated string, which the caller has to release, for example with
// VariantClear.
VARIANT MakeBstr(const QString& text)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = oleauto::AllocBstr(text);
    return v;
}

// Nothing is checked, so tests can also build values the conversions must refuse, such as a scale
// of 29.
DECIMAL Decimal(std::uint64_t lo64, std::uint32_t hi32, std::uint8_t scale, bool negative)
{
    DECIMAL d{};
    d.Lo64 = lo64;
    d.Hi32 = hi32;
    d.scale = scale;
    d.sign = negative ? DECIMAL_NEG : 0;
    return d;
}

VARIANT MakeDecimal(std::uint64_t lo64, std::uint32_t hi32, std::uint8_t scale, bool negative)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DECIMAL;
    v.decVal = Decimal(lo64, hi32, scale, negative);
    return v;
}

VARIANT MakeCy(std::int64_t int64)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_CY;
    v.cyVal.int64 = int64;
    return v;
}

} // namespace oleautotest
