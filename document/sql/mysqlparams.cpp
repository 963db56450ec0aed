/*
 * Builds the MYSQL_BIND array for one execution from the bound values. The constructor walks the
 * bindings in index order, fills gaps with NULL and lets Add choose the MySQL type and buffer of
 * each value. The binds hold bare pointers, so the values, converted texts and time structures
 * they point at are kept in deques, whose elements do not move when more are appended. A vector
 * there would leave earlier binds dangling as it grew.
 */
#include "document/sql/mysqlparams_p.h"

#include "codepage/codepage.h"
#include "document/sql/mysqlerror_p.h"
#include "document/sql/sqlvalue_p.h"
#include "foundation/errors/myexception.h"

#include <cstring>

namespace sql::mysqldetail {

namespace {

// An invalid date or time leaves its fields zero, which is how the DATE and TIME cases pass the
// half they lack. Milliseconds are not carried over: 10:20:30.500 is sent as 10:20:30.
MYSQL_TIME DateTimeFields(const QDate& date, const QTime& time, enum_mysql_timestamp_type kind)
{
    MYSQL_TIME fields;
    std::memset(&fields, 0, sizeof fields);
    if (date.isValid()) {
        fields.year = static_cast<unsigned int>(date.year());
        fields.month = static_cast<unsigned int>(date.month());
        fields.day = static_cast<unsigned int>(date.day());
    }
    if (time.isValid()) {
        fields.hour = static_cast<unsigned int>(time.hour());
        fields.minute = static_cast<unsigned int>(time.minute());
        fields.second = static_cast<unsigned int>(time.second());
    }
    fields.time_type = kind;
    return fields;
}

} // namespace

InputParameters::InputParameters(const std::map<int, Binding>& bindings, int parameterCount,
                                 unsigned long statementParameterCount)
{
    // next is the index of the following bind. With bindings at 1 and 3, a parameterCount of 5 and
    // 6 placeholders, the list becomes NULL, value, NULL, value, NULL, NULL.
    int next = 0;
    for (const auto& [index, binding] : bindings) {
        for (; next < index; ++next)
            AddNull();
        Add(binding);
        ++next;
    }
    for (; next < parameterCount; ++next)
        AddNull();
    // A list that is still empty is not padded, so IsEmpty stays true when there are no bindings
    // and parameterCount asks for none.
    if (!m_binds.empty())
        while (m_binds.size() < statementParameterCount)
            AddNull();
}

// The returned reference is good only until the next AddBind, which may move the vector's
// elements; callers use it at once to set is_unsigned.
MYSQL_BIND& InputParameters::AddBind(enum_field_types type, const void* buffer, unsigned long length)
{
    MYSQL_BIND bind;
    // Zeroed length and is_null pointers tell the library that the value is not NULL and is
    // buffer_length bytes long.
    std::memset(&bind, 0, sizeof bind);
    bind.buffer_type = type;
    // The library only reads input buffers.
    bind.buffer = const_cast<void*>(buffer);
    bind.buffer_length = length;
    m_binds.push_back(bind);
    return m_binds.back();
}

void InputParameters::AddNull()
{
    AddBind(MYSQL_TYPE_NULL, nullptr, 0);
}

void InputParameters::AddTime(const MYSQL_TIME& time, enum_field_types type)
{
    // Stored before its address is taken, so that the bind points at the kept structure and not at
    // the caller's temporary.
    m_times.push_back(time);
    AddBind(type, &m_times.back(), sizeof(MYSQL_TIME));
}

void InputParameters::Add(const Binding& binding)
{
    // The value is held here first because the number, text and blob binds below point into it.
    const Value& value = m_values.emplace_back(binding.Current());
    const void* number = ValueAccess::NumberAddress(value);
    switch (value.GetType()) {
    case Value::Type::Null: AddNull(); break;
    case Value::Type::Int8:
    case Value::Type::Bool: AddBind(MYSQL_TYPE_TINY, number, 1); break;
    // Without the flag the library takes the byte as signed, and 255 would arrive as -1.
    case Value::Type::UInt8: AddBind(MYSQL_TYPE_TINY, number, 1).is_unsigned = 1; break;
    case Value::Type::Int16: AddBind(MYSQL_TYPE_SHORT, number, 2); break;
    case Value::Type::UInt16: AddBind(MYSQL_TYPE_SHORT, number, 2).is_unsigned = 1; break;
    case Value::Type::Int32: AddBind(MYSQL_TYPE_LONG, number, 4); break;
    case Value::Type::UInt32: AddBind(MYSQL_TYPE_LONG, number, 4).is_unsigned = 1; break;
    case Value::Type::Int64: AddBind(MYSQL_TYPE_LONGLONG, number, 8); break;
    case Value::Type::UInt64: AddBind(MYSQL_TYPE_LONGLONG, number, 8).is_unsigned = 1; break;
    case Value::Type::Float: AddBind(MYSQL_TYPE_FLOAT, number, 4); break;
    case Value::Type::Double: AddBind(MYSQL_TYPE_DOUBLE, number, 8); break;
    case Value::Type::Text: {
        const EncodedText& text = ValueAccess::Text(value);
        const std::string* bytes = &text.bytes;
        // UTF-8 text is bound in place. Other text is converted, and the result is kept in m_texts
        // because the bind needs it until execution.
        if (text.codePage != CodePage::Utf8)
            bytes = &m_texts.emplace_back(codepage::FromAnsi(text.bytes).toStdString());
        AddBind(MYSQL_TYPE_STRING, bytes->data(), static_cast<unsigned long>(bytes->size()));
        break;
    }
    case Value::Type::DateTime: {
        const QDateTime& dateTime = ValueAccess::DateTime(value);
        // An invalid date and time is sent as NULL, not as a date of zeros; the Date and Time
        // cases do the same.
        if (!dateTime.isValid())
            AddNull();
        else
            AddTime(DateTimeFields(dateTime.date(), dateTime.time(), MYSQL_TIMESTAMP_DATETIME), MYSQL_TYPE_DATETIME);
        break;
    }
    case Value::Type::Date: {
        const QDate& date = ValueAccess::Date(value);
        if (!date.isValid())
            AddNull();
        else
            AddTime(DateTimeFields(date, QTime(), MYSQL_TIMESTAMP_DATE), MYSQL_TYPE_DATE);
        break;
    }
    case Value::Type::Time: {
        const QTime& time = ValueAccess::Time(value);
        if (!time.isValid())
            AddNull();
        else
            AddTime(DateTimeFields(QDate(), time, MYSQL_TIMESTAMP_TIME), MYSQL_TYPE_TIME);
        break;
    }
    case Value::Type::Decimal:
        // Thrown from within the constructor, so no parameter list comes into being. The reported
        // place tells a bound reference from a bound value.
        throw CMyException(E_INVALIDARG, "type", kSourceName,
                           binding.IsReference() ? kDecimalParamLine : kDecimalValueLine);
    case Value::Type::Currency: {
        // Sent as decimal text, which avoids rounding through a double; the string must be kept
        // because the bind points at its characters.
        const std::string& text = m_texts.emplace_back(value.ToStringA());
        AddBind(MYSQL_TYPE_NEWDECIMAL, text.data(), static_cast<unsigned long>(text.size()));
        break;
    }
    case Value::Type::Blob: {
        const QByteArray& bytes = ValueAccess::Blob(value);
        AddBind(MYSQL_TYPE_BLOB, bytes.constData(), static_cast<unsigned long>(bytes.size()));
        break;
    }
    }
}

} // namespace sql::mysqldetail
