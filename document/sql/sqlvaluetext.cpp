// The text conversions of a value.

#include "document/sql/sqlvalue.h"

#include "codepage/codepage.h"
#include "oleauto/currency.h"
#include "oleauto/decimal.h"
#include "oleauto/takebstr.h"

#include <QLocale>

#include <charconv>
#include <new>
#include <string>

namespace sql {

namespace {

template <typename Integer>
std::string FormatInteger(Integer value)
{
    return std::to_string(value);
}

// "%g" as C writes it, whatever the process's C locale says about decimal points.
std::string FormatGeneral(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

QString DecodeText(const EncodedText& text)
{
    if (text.codePage == CodePage::Utf8)
        return QString::fromUtf8(text.bytes.data(), static_cast<int>(text.bytes.size()));
    return codepage::FromAnsi(text.bytes);
}

std::string DecimalText(const DECIMAL& value)
{
    BSTR text = nullptr;
    const HRESULT hr = VarBstrFromDec(&value, QLocale(), &text);
    if (hr == E_OUTOFMEMORY)
        throw std::bad_alloc();
    if (FAILED(hr))
        throw hr;
    return codepage::ToAnsi(oleauto::TakeBstr(text));
}

// Currency is written as invariant decimal text (12.5, -0.25), never in the user's number
// format: the same text is sent to the server, which reads only "." as a decimal point.
std::string CurrencyText(CY value)
{
    BSTR text = nullptr;
    const HRESULT hr = VarBstrFromCy(value, QLocale::c(), &text);
    if (hr == E_OUTOFMEMORY)
        throw std::bad_alloc();
    if (FAILED(hr))
        throw hr;
    return oleauto::TakeBstr(text).toStdString();
}

} // namespace

std::string Value::ToStringA() const
{
    switch (m_type) {
    case Type::Null: return std::string();
    case Type::Int8: return FormatInteger<int>(m_number.int8);
    case Type::UInt8: return FormatInteger<unsigned>(m_number.uint8);
    case Type::Int16: return FormatInteger<int>(m_number.int16);
    case Type::UInt16: return FormatInteger<unsigned>(m_number.uint16);
    case Type::Int32: return FormatInteger(m_number.int32);
    case Type::UInt32: return FormatInteger(m_number.uint32);
    case Type::Int64: return FormatInteger(m_number.int64);
    case Type::UInt64: return FormatInteger(m_number.uint64);
    case Type::Float: return FormatGeneral(m_number.real32);
    case Type::Double: return FormatGeneral(m_number.real64);
    case Type::Bool: return m_number.boolean ? "1" : "0";
    case Type::Text:
        return m_text.codePage == CodePage::Ansi ? m_text.bytes : codepage::ToAnsi(DecodeText(m_text));
    case Type::DateTime:
        return m_dateTime.isValid() ? codepage::ToAnsi(m_dateTime.toString(Qt::ISODate)) : std::string();
    case Type::Date: return codepage::ToAnsi(m_date.toString(Qt::ISODate));
    case Type::Time: return codepage::ToAnsi(m_time.toString(Qt::ISODate));
    case Type::Decimal: return DecimalText(m_decimal);
    case Type::Currency: return CurrencyText(m_currency);
    case Type::Blob: return m_blob.toStdString();
    }
    return std::string();
}

QString Value::ToString() const
{
    return ToQString();
}

QString Value::ToQString() const
{
    if (m_type == Type::Text)
        return DecodeText(m_text);
    return codepage::FromAnsi(ToStringA());
}

std::string Value::ToStdString() const
{
    return m_type == Type::Blob ? m_blob.toStdString() : ToStringA();
}

} // namespace sql
