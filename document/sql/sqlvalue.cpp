/*
 * Builds tagged values and converts them to numbers, booleans and dates. The factories set m_type
 * together with the one member that belongs to it, and the conversions switch on m_type to choose
 * which member to read, so the two must always agree. Types without a numeric member go through
 * their text form. ValueAccess::Read makes the same kind of value from a caller's variable.
 * Conversions report no failure apart from a lack of memory: a value that does not fit gives a
 * fallback that depends on its type.
 */
#include "document/sql/sqlvalue.h"

#include "document/sql/sqlnumbers_p.h"
#include "document/sql/sqlvalue_p.h"
#include "foundation/text/leadinginteger.h"
#include "oleauto/currency.h"
#include "oleauto/decimal.h"

#include <limits>
#include <new>
#include <utility>

namespace sql {

namespace {

// The platform's conversions report a lack of memory as a code; here it is an exception.
HRESULT NoteOutOfMemory(HRESULT hr)
{
    // Has to wrap each conversion call before FAILED is tested, or a lack of memory would pass for
    // a value that does not fit.
    if (hr == E_OUTOFMEMORY)
        throw std::bad_alloc();
    return hr;
}

} // namespace

// The member pointer picks the field of Number to fill and must match the type tag, because
// readers choose the field by the tag alone. The other number factories follow the same rule.
Value Value::FromInt16(std::int16_t value)
{
    return ValueAccess::MakeNumber<&Number::int16>(Type::Int16, value);
}

Value Value::FromInt32(std::int32_t value)
{
    return ValueAccess::MakeNumber<&Number::int32>(Type::Int32, value);
}

Value Value::FromUInt32(std::uint32_t value)
{
    return ValueAccess::MakeNumber<&Number::uint32>(Type::UInt32, value);
}

Value Value::FromInt64(std::int64_t value)
{
    return ValueAccess::MakeNumber<&Number::int64>(Type::Int64, value);
}

Value Value::FromUInt64(std::uint64_t value)
{
    return ValueAccess::MakeNumber<&Number::uint64>(Type::UInt64, value);
}

Value Value::FromFloat(float value)
{
    return ValueAccess::MakeNumber<&Number::real32>(Type::Float, value);
}

Value Value::FromDouble(double value)
{
    return ValueAccess::MakeNumber<&Number::real64>(Type::Double, value);
}

Value Value::FromDate(const QDate& value)
{
    Value result;
    result.m_type = Type::Date;
    result.m_date = value;
    return result;
}

Value Value::FromDateTime(const QDateTime& value)
{
    Value result;
    result.m_type = Type::DateTime;
    result.m_dateTime = value;
    return result;
}

Value Value::FromTime(const QTime& value)
{
    Value result;
    result.m_type = Type::Time;
    result.m_time = value;
    return result;
}

Value Value::FromDecimal(const DECIMAL& value)
{
    Value result;
    result.m_type = Type::Decimal;
    result.m_decimal = value;
    return result;
}

// The bytes are stored as they come, with their code page beside them; nothing is converted or
// checked here. The text factories below differ in the code page they name.
Value Value::FromText(CodePage codePage, std::string bytes)
{
    Value result;
    result.m_type = Type::Text;
    result.m_text.codePage = codePage;
    result.m_text.bytes = std::move(bytes);
    return result;
}

Value Value::FromStringA(const std::string& value)
{
    return FromText(CodePage::Ansi, value);
}

Value Value::FromStdString(const std::string& value)
{
    return FromText(CodePage::Ansi, value);
}

// toStdString gives UTF-8, which matches the code page named here.
Value Value::FromString(const QString& value)
{
    return FromText(CodePage::Utf8, value.toStdString());
}

// The bytes are taken to be UTF-8 already, unlike FromBlob, which keeps them as binary data.
Value Value::FromByteArray(const QByteArray& value)
{
    return FromText(CodePage::Utf8, value.toStdString());
}

// QByteArray shares its buffer until one side changes it, so a large blob is not copied here.
Value Value::FromBlob(const QByteArray& value)
{
    Value result;
    result.m_type = Type::Blob;
    result.m_blob = value;
    return result;
}

// Turns an empty string into Null, so that a bound parameter becomes SQL NULL rather than an empty
// text.
Value Value::FromStringAOrNull(const std::string& value)
{
    return value.empty() ? Value() : FromStringA(value);
}

Value Value::FromStringOrNull(const QString& value)
{
    return value.isEmpty() ? Value() : FromString(value);
}

// Integers too wide for 32 bits keep their low bits, while floating-point values out of range give
// the smallest 32-bit integer.
std::int32_t Value::ToInt() const
{
    switch (m_type) {
    case Type::Int8: return m_number.int8;
    case Type::UInt8: return m_number.uint8;
    case Type::Int16: return m_number.int16;
    case Type::UInt16: return m_number.uint16;
    case Type::Int32: return m_number.int32;
    // The same bits read as signed: 4294967295 gives -1.
    case Type::UInt32: return static_cast<std::int32_t>(m_number.uint32);
    // Only the low 32 bits remain: 4294967297 gives 1.
    case Type::Int64: return static_cast<std::int32_t>(m_number.int64);
    case Type::UInt64: return static_cast<std::int32_t>(m_number.uint64);
    case Type::Bool: return m_number.boolean ? 1 : 0;
    case Type::Float: return detail::TruncateToInt32(m_number.real32);
    case Type::Double: return detail::TruncateToInt32(m_number.real64);
    case Type::Decimal: {
        std::int32_t result = 0;
        // A decimal that does not fit gives 0, whereas a currency amount below gives the smallest
        // integer. Callers cannot tell either from a real value.
        return FAILED(NoteOutOfMemory(VarI4FromDec(&m_decimal, &result))) ? 0 : result;
    }
    case Type::Currency: {
        std::int32_t result = 0;
        return FAILED(NoteOutOfMemory(VarI4FromCy(m_currency, &result))) ? std::numeric_limits<std::int32_t>::min()
                                                                          : result;
    }
    // Null, texts, dates, times and blobs are read through their text form.
    default: return LeadingInt32(ToStringA());
    }
}

std::int64_t Value::ToInt64() const
{
    switch (m_type) {
    case Type::Int64: return m_number.int64;
    case Type::UInt64: return static_cast<std::int64_t>(m_number.uint64);
    // A float widens to double without loss, so both floating-point types share one range check.
    case Type::Float: return detail::TruncateToInt64(m_number.real32);
    case Type::Double: return detail::TruncateToInt64(m_number.real64);
    case Type::Decimal: {
        std::int64_t result = 0;
        return FAILED(NoteOutOfMemory(VarI8FromDec(&m_decimal, &result))) ? 0 : result;
    }
    case Type::Currency: {
        std::int64_t result = 0;
        return FAILED(NoteOutOfMemory(VarI8FromCy(m_currency, &result))) ? std::numeric_limits<std::int64_t>::min()
                                                                          : result;
    }
    // These types are named so that they parse their text as a 64-bit number; through the default
    // they would be limited to ToInt's 32 bits.
    case Type::Null:
    case Type::Text:
    case Type::DateTime:
    case Type::Date:
    case Type::Time:
    case Type::Blob: return LeadingInt64(ToStringA());
    default: return ToInt();
    }
}

// Conversions that fail give NaN here, not the 0 or smallest integer of the integer conversions,
// so a caller doing arithmetic with the result carries the NaN along.
double Value::ToDouble() const
{
    switch (m_type) {
    case Type::Null: return 0.0;
    case Type::Int8: return m_number.int8;
    case Type::UInt8: return m_number.uint8;
    case Type::Int16: return m_number.int16;
    case Type::UInt16: return m_number.uint16;
    case Type::Int32: return m_number.int32;
    case Type::UInt32: return m_number.uint32;
    // A double holds 53 bits exactly, so larger integers may be rounded: 9007199254740993 becomes
    // 9007199254740992.
    case Type::Int64: return static_cast<double>(m_number.int64);
    case Type::UInt64: return static_cast<double>(m_number.uint64);
    case Type::Float: return m_number.real32;
    case Type::Double: return m_number.real64;
    case Type::Bool: return m_number.boolean ? 1.0 : 0.0;
    case Type::Decimal: {
        double result = 0.0;
        return FAILED(NoteOutOfMemory(VarR8FromDec(&m_decimal, &result))) ? std::numeric_limits<double>::quiet_NaN()
                                                                           : result;
    }
    case Type::Currency: {
        double result = 0.0;
        return FAILED(NoteOutOfMemory(VarR8FromCy(m_currency, &result))) ? std::numeric_limits<double>::quiet_NaN()
                                                                          : result;
    }
    // Texts, dates, times and blobs end here; a text form that is not a plain number gives 0.
    default: return detail::ParseLocaleTolerantDouble(ToString());
    }
}

bool Value::ToBool(bool expected) const
{
    // Null matches neither expectation: both ToBool(true) and ToBool(false) answer false.
    if (m_type == Type::Null)
        return false;
    // Answers whether the value's truth equals the expected one: 5 with true and 0 with false both
    // give true. Fractions are cut off first, so a Double of 0.5 counts as 0.
    return (ToInt64() != 0) == expected;
}

QDate Value::ToDate() const
{
    // Nothing is converted between the date types: a DateTime or a text gives an invalid QDate
    // here. ToDateTime is equally strict.
    return m_type == Type::Date ? m_date : QDate();
}

QDateTime Value::ToDateTime() const
{
    return m_type == Type::DateTime ? m_dateTime : QDateTime();
}

// Copies what the referenced variable holds at this moment, so later changes to it do not reach
// the result. The address is cast by the reference's type without a check: the variable must still
// exist and be of exactly that type.
Value ValueAccess::Read(const ValueRef& ref)
{
    const void* address = ref.Address();
    Value result;
    result.m_type = ref.GetType();
    switch (ref.GetType()) {
    // The address is not read for Null, so it need not point anywhere.
    case Value::Type::Null: break;
    case Value::Type::Int8: result.m_number.int8 = *static_cast<const std::int8_t*>(address); break;
    case Value::Type::UInt8: result.m_number.uint8 = *static_cast<const std::uint8_t*>(address); break;
    case Value::Type::Int16: result.m_number.int16 = *static_cast<const std::int16_t*>(address); break;
    case Value::Type::UInt16: result.m_number.uint16 = *static_cast<const std::uint16_t*>(address); break;
    case Value::Type::Int32: result.m_number.int32 = *static_cast<const std::int32_t*>(address); break;
    case Value::Type::UInt32: result.m_number.uint32 = *static_cast<const std::uint32_t*>(address); break;
    case Value::Type::Int64: result.m_number.int64 = *static_cast<const std::int64_t*>(address); break;
    case Value::Type::UInt64: result.m_number.uint64 = *static_cast<const std::uint64_t*>(address); break;
    case Value::Type::Float: result.m_number.real32 = *static_cast<const float*>(address); break;
    case Value::Type::Double: result.m_number.real64 = *static_cast<const double*>(address); break;
    case Value::Type::Bool: result.m_number.boolean = *static_cast<const bool*>(address); break;
    case Value::Type::Text: result.m_text = *static_cast<const EncodedText*>(address); break;
    case Value::Type::DateTime: result.m_dateTime = *static_cast<const QDateTime*>(address); break;
    case Value::Type::Date: result.m_date = *static_cast<const QDate*>(address); break;
    case Value::Type::Time: result.m_time = *static_cast<const QTime*>(address); break;
    case Value::Type::Decimal: result.m_decimal = *static_cast<const DECIMAL*>(address); break;
    case Value::Type::Currency: result.m_currency = *static_cast<const CY*>(address); break;
    // Shares the caller's buffer; if the caller changes its array later, Qt gives that array a
    // buffer of its own and this value keeps the old bytes.
    case Value::Type::Blob: result.m_blob = *static_cast<const QByteArray*>(address); break;
    }
    return result;
}

} // namespace sql
