/*
 * GoogleTest finds these overloads by argument-dependent lookup, so each must stay in the
 * namespace of the type it prints: sql for the values, the global one for QString.
 */
#pragma once

#include "document/sql/sqlvalue.h"

#include <QString>

#include <ostream>

// Lets GoogleTest show values and texts readably in failure messages.
namespace sql {

inline void PrintTo(Value::Type type, std::ostream* os)
{
    *os << "tag " << static_cast<int>(type);
}

inline void PrintTo(const Value& value, std::ostream* os)
{
    *os << "tag " << static_cast<int>(value.GetType());
    // Blob and Decimal values show their tag alone.
    if (value.GetType() != Value::Type::Blob && value.GetType() != Value::Type::Decimal)
        *os << " \"" << value.ToQString().toStdString() << '"';
}

} // namespace sql

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
