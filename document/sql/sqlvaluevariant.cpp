// A value to and from a VARIANT.

#include "document/sql/sqlvalue.h"

#include "com/errorinfo.h"
#include "document/sql/sqlvalue_p.h"
#include "oleauto/date.h"

namespace sql {

namespace {

// An OLE date outside the calendar gives an invalid date-time.
QDateTime DateTimeFromOleDate(DATE date)
{
    SYSTEMTIME fields{};
    if (!VariantTimeToSystemTime(date, &fields))
        return QDateTime();
    return QDateTime(QDate(fields.wYear, fields.wMonth, fields.wDay),
                     QTime(fields.wHour, fields.wMinute, fields.wSecond), Qt::UTC);
}

// The OLE date of a calendar date and time of day; false when it has none.
bool OleDateOf(const QDate& date, const QTime& time, DATE* result)
{
    // Years below 100 would be read as two-digit years of this or the last century.
    if (!date.isValid() || !time.isValid() || date.year() < 100)
        return false;
    SYSTEMTIME fields{};
    fields.wYear = static_cast<std::uint16_t>(date.year());
    fields.wMonth = static_cast<std::uint16_t>(date.month());
    fields.wDay = static_cast<std::uint16_t>(date.day());
    fields.wHour = static_cast<std::uint16_t>(time.hour());
    fields.wMinute = static_cast<std::uint16_t>(time.minute());
    fields.wSecond = static_cast<std::uint16_t>(time.second());
    return SystemTimeToVariantTime(&fields, result);
}

// The time of day on day 0, which is how an OLE date carries a time without a date.
bool OleTimeOf(const QTime& time, DATE* result)
{
    if (!time.isValid())
        return false;
    *result = time.msecsSinceStartOfDay() / 1000 / 86400.0;
    return true;
}

oleauto::Variant DateVariant(bool valid, DATE date)
{
    return valid ? oleauto::Variant::FromDate(date) : oleauto::Variant();
}

} // namespace

Value Value::FromVariant(const VARIANT& value)
{
    Value result;
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL: return result;
    case VT_I1: return ValueAccess::MakeNumber<&Number::int8>(Type::Int8, value.cVal);
    case VT_UI1: return ValueAccess::MakeNumber<&Number::uint8>(Type::UInt8, value.bVal);
    case VT_I2: return ValueAccess::MakeNumber<&Number::int16>(Type::Int16, value.iVal);
    case VT_UI2: return ValueAccess::MakeNumber<&Number::uint16>(Type::UInt16, value.uiVal);
    case VT_I4: return ValueAccess::MakeNumber<&Number::int32>(Type::Int32, value.lVal);
    case VT_UI4: return ValueAccess::MakeNumber<&Number::uint32>(Type::UInt32, value.ulVal);
    case VT_I8: return ValueAccess::MakeNumber<&Number::int64>(Type::Int64, value.llVal);
    case VT_UI8: return ValueAccess::MakeNumber<&Number::uint64>(Type::UInt64, value.ullVal);
    case VT_R4: return ValueAccess::MakeNumber<&Number::real32>(Type::Float, value.fltVal);
    case VT_R8: return ValueAccess::MakeNumber<&Number::real64>(Type::Double, value.dblVal);
    case VT_BOOL: return ValueAccess::MakeNumber<&Number::boolean>(Type::Bool, value.boolVal != 0);
    case VT_BSTR: return FromString(oleauto::ToQString(value.bstrVal));
    case VT_CY: result.m_type = Type::Currency; result.m_currency = value.cyVal; return result;
    case VT_DECIMAL: return FromDecimal(value.decVal);
    case VT_DATE: return FromDateTime(DateTimeFromOleDate(value.date));
    default: throw E_INVALIDARG;
    }
}

oleauto::Variant Value::ToVariant() const
{
    VARIANT result;
    VariantInit(&result);
    switch (m_type) {
    case Type::Null: break;
    case Type::Int8: result.vt = VT_I1; result.cVal = m_number.int8; break;
    case Type::UInt8: result.vt = VT_UI1; result.bVal = m_number.uint8; break;
    case Type::Int16: result.vt = VT_I2; result.iVal = m_number.int16; break;
    case Type::UInt16: result.vt = VT_UI2; result.uiVal = m_number.uint16; break;
    case Type::Int32: result.vt = VT_I4; result.lVal = m_number.int32; break;
    case Type::UInt32: result.vt = VT_UI4; result.ulVal = m_number.uint32; break;
    case Type::Int64: result.vt = VT_I8; result.llVal = m_number.int64; break;
    case Type::UInt64: result.vt = VT_UI8; result.ullVal = m_number.uint64; break;
    case Type::Float: result.vt = VT_R4; result.fltVal = m_number.real32; break;
    case Type::Double: result.vt = VT_R8; result.dblVal = m_number.real64; break;
    // An automation true is all bits set; 1 reads as true only to code that tests for 0.
    case Type::Bool: result.vt = VT_BOOL; result.boolVal = m_number.boolean ? VARIANT_TRUE : VARIANT_FALSE; break;
    case Type::Text: {
        BSTR text = oleauto::AllocBstr(ToQString());
        if (!text)
            ThrowComError(E_OUTOFMEMORY);
        result.vt = VT_BSTR;
        result.bstrVal = text;
        break;
    }
    case Type::DateTime: {
        DATE date = 0;
        const bool valid = OleDateOf(m_dateTime.date(), m_dateTime.time(), &date);
        return DateVariant(valid, date);
    }
    case Type::Date: {
        DATE date = 0;
        const bool valid = OleDateOf(m_date, QTime(0, 0), &date);
        return DateVariant(valid, date);
    }
    case Type::Time: {
        DATE date = 0;
        const bool valid = OleTimeOf(m_time, &date);
        return DateVariant(valid, date);
    }
    case Type::Decimal: result.decVal = m_decimal; result.vt = VT_DECIMAL; break;
    case Type::Currency: result.vt = VT_CY; result.cyVal = m_currency; break;
    case Type::Blob: throw E_INVALIDARG;
    }
    return oleauto::Variant::Attach(result);
}

} // namespace sql
