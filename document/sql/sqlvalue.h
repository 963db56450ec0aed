#pragma once

#include "oleauto/variant.h"
#include "oleauto/variantvalue.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <string>

namespace sql {

// The code page that the bytes of a text value are in.
enum class CodePage : std::uint32_t {
    Ansi = 0,     // the program's 8-bit code page
    Utf8 = 65001,
};

// A text as the layer carries it: bytes and the code page they are written in.
struct EncodedText {
    CodePage codePage = CodePage::Ansi;
    std::string bytes;
};

// One column value or statement parameter: a tag and the content of that tag. Copied
// freely; only the member the tag names ever holds anything.
//
// Callers of the variant conversions already deal in HRESULTs, so a conversion that cannot
// be done throws the bare HRESULT rather than an exception object: E_INVALIDARG for a
// VARTYPE the layer does not carry or for a Blob asked to become a variant, the decimal
// routines' own code when they fail. Running out of memory is still std::bad_alloc.
class Value {
public:
    // The tag numbers are shared by every connection kind; keep them.
    enum class Type : std::int32_t {
        Null = 0,
        Int8 = 1,
        UInt8 = 2,
        Int16 = 3,
        UInt16 = 4,
        Int32 = 5,
        UInt32 = 6,
        Float = 7,
        Double = 8,
        Bool = 9,
        Text = 10,
        DateTime = 11, // QDateTime with time spec UTC: never shifted by a local-time rule
        Date = 12,
        Time = 13,     // whole seconds
        Decimal = 14,
        Currency = 15,
        Blob = 16,
        // BIGINT columns and 64-bit parameters keep their whole value.
        Int64 = 17,
        UInt64 = 18,
    };

    Value() = default; // Null

    static Value FromInt16(std::int16_t value);
    static Value FromInt32(std::int32_t value);
    static Value FromUInt32(std::uint32_t value);
    static Value FromInt64(std::int64_t value);
    static Value FromUInt64(std::uint64_t value);
    static Value FromFloat(float value);
    static Value FromDouble(double value);
    static Value FromDate(const QDate& value);
    static Value FromDateTime(const QDateTime& value);
    static Value FromTime(const QTime& value);
    static Value FromDecimal(const DECIMAL& value);
    // 8-bit text in the ANSI code page.
    static Value FromStringA(const std::string& value);
    static Value FromStdString(const std::string& value);
    // UTF-16 text, carried as UTF-8.
    static Value FromString(const QString& value);
    // Bytes that are UTF-8 text, taken as they are.
    static Value FromByteArray(const QByteArray& value);
    // Binary data.
    static Value FromBlob(const QByteArray& value);
    // Null for an empty text.
    static Value FromStringAOrNull(const std::string& value);
    static Value FromStringOrNull(const QString& value);
    // VT_EMPTY and VT_NULL give Null; integers, floats, VT_BOOL, VT_BSTR, VT_CY, VT_DECIMAL
    // and VT_DATE their tags; any other type (VT_INT, VT_ERROR, interfaces, arrays,
    // references) throws E_INVALIDARG.
    static Value FromVariant(const VARIANT& value);

    Type GetType() const { return m_type; }
    bool IsNull() const { return m_type == Type::Null; }

    // 8-bit text in the ANSI code page: numbers in C notation, dates in ISO 8601
    // (2019-05-03T10:20:30Z), currency as invariant decimal text (12.5), decimals in the
    // user's number format, blobs as their bytes.
    std::string ToStringA() const;
    // Text decoded from its own code page; every other tag is ToStringA decoded.
    QString ToString() const;
    QString ToQString() const;
    // A blob's bytes, otherwise ToStringA.
    std::string ToStdString() const;
    oleauto::Variant ToVariant() const;
    // Integers are cut to 32 bits, floating point values truncated toward zero (out of
    // range: -2147483648), texts read for their leading decimal number.
    std::int32_t ToInt() const;
    // As ToInt, but 64-bit integers keep their whole value.
    std::int64_t ToInt64() const;
    // Numbers exactly; texts read with "." or the user's decimal point; 0 when a text is
    // not a number.
    double ToDouble() const;
    // False for Null; otherwise whether the value's being non-zero equals expected.
    bool ToBool(bool expected = true) const;
    // The date of a Date value, the date-time of a DateTime value; null for other tags.
    QDate ToDate() const;
    QDateTime ToDateTime() const;

private:
    friend class ValueAccess;

    union Number {
        std::int8_t int8;
        std::uint8_t uint8;
        std::int16_t int16;
        std::uint16_t uint16;
        std::int32_t int32;
        std::uint32_t uint32;
        std::int64_t int64;
        std::uint64_t uint64;
        float real32;
        double real64;
        bool boolean;
    };

    static Value FromText(CodePage codePage, std::string bytes);

    Type m_type = Type::Null;
    Number m_number{};
    DECIMAL m_decimal{};
    CY m_currency{};
    QDateTime m_dateTime;
    QDate m_date;
    QTime m_time;
    EncodedText m_text;
    QByteArray m_blob;
};

// Points a parameter at one of the caller's variables (a tag plus a variable of the type the
// tag stores), for loops that bind once and change the variable between runs. Its value is
// only picked up at Execute, so the variable has to live as long as the binding is used.
class ValueRef {
public:
    explicit ValueRef(const std::int8_t* variable) : ValueRef(Value::Type::Int8, variable) {}
    explicit ValueRef(const std::uint8_t* variable) : ValueRef(Value::Type::UInt8, variable) {}
    explicit ValueRef(const std::int16_t* variable) : ValueRef(Value::Type::Int16, variable) {}
    explicit ValueRef(const std::uint16_t* variable) : ValueRef(Value::Type::UInt16, variable) {}
    explicit ValueRef(const std::int32_t* variable) : ValueRef(Value::Type::Int32, variable) {}
    explicit ValueRef(const std::uint32_t* variable) : ValueRef(Value::Type::UInt32, variable) {}
    explicit ValueRef(const std::int64_t* variable) : ValueRef(Value::Type::Int64, variable) {}
    explicit ValueRef(const std::uint64_t* variable) : ValueRef(Value::Type::UInt64, variable) {}
    explicit ValueRef(const float* variable) : ValueRef(Value::Type::Float, variable) {}
    explicit ValueRef(const double* variable) : ValueRef(Value::Type::Double, variable) {}
    explicit ValueRef(const bool* variable) : ValueRef(Value::Type::Bool, variable) {}
    explicit ValueRef(const EncodedText* variable) : ValueRef(Value::Type::Text, variable) {}
    explicit ValueRef(const QDateTime* variable) : ValueRef(Value::Type::DateTime, variable) {}
    explicit ValueRef(const QDate* variable) : ValueRef(Value::Type::Date, variable) {}
    explicit ValueRef(const QTime* variable) : ValueRef(Value::Type::Time, variable) {}
    explicit ValueRef(const DECIMAL* variable) : ValueRef(Value::Type::Decimal, variable) {}
    explicit ValueRef(const CY* variable) : ValueRef(Value::Type::Currency, variable) {}
    explicit ValueRef(const QByteArray* variable) : ValueRef(Value::Type::Blob, variable) {}

    Value::Type GetType() const { return m_type; }
    const void* Address() const { return m_address; }

private:
    ValueRef(Value::Type type, const void* address) : m_type(type), m_address(address) {}

    Value::Type m_type;
    const void* m_address;
};

} // namespace sql
