#pragma once

// For the connections only: the storage of a value, read in place so that numbers and
// blobs reach the client library without a copy, and the tags that only column reading
// makes.

#include "document/sql/sqlvalue.h"

namespace sql {

class ValueAccess {
public:
    // The referenced variable's content as it is now.
    static Value Read(const ValueRef& ref);

    // The number slot of tags Int8 to Bool, Int64 and UInt64.
    static const void* NumberAddress(const Value& value) { return &value.m_number; }
    static const EncodedText& Text(const Value& value) { return value.m_text; }
    static const QDateTime& DateTime(const Value& value) { return value.m_dateTime; }
    static const QDate& Date(const Value& value) { return value.m_date; }
    static const QTime& Time(const Value& value) { return value.m_time; }
    static const QByteArray& Blob(const Value& value) { return value.m_blob; }

    // A value of a number tag (Int8 to Bool, Int64, UInt64) with the number in the tag's slot.
    template <auto Slot, typename Number>
    static Value MakeNumber(Value::Type type, Number number)
    {
        Value result;
        result.m_type = type;
        result.m_number.*Slot = number;
        return result;
    }
    static Value MakeUInt16(std::uint16_t number)
    {
        return MakeNumber<&Value::Number::uint16>(Value::Type::UInt16, number);
    }
    static Value MakeText(CodePage codePage, std::string bytes) { return Value::FromText(codePage, std::move(bytes)); }
};

} // namespace sql
