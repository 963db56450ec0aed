#pragma once

// Column values of the MySQL connection: what a column is, and its value from the text of
// a plain query's row or from the pieces a prepared statement delivers.

#include "document/sql/sqlvalue.h"

#include <mysql.h>

#include <string_view>

namespace sql::mysqldetail {

// The parts of a column's descriptor that reading its values needs.
struct ColumnInfo {
    enum_field_types type = MYSQL_TYPE_NULL;
    bool isUnsigned = false;
    unsigned int charsetNumber = 0;
    unsigned long maxLength = 0;
};

// The character set number of byte strings (BINARY, VARBINARY, BLOB).
constexpr unsigned int kBinaryCharset = 63;

ColumnInfo DescribeColumn(const MYSQL_FIELD& field);

// A column of a plain query's row from its text; false (output Null) for a type the layer
// does not read.
bool ValueFromText(const ColumnInfo& column, const char* data, unsigned long length, Value* output);

// The exact decimal of the server's decimal text; Null when it does not read.
Value DecimalFromText(std::string_view text);
// A string column's bytes: a Blob for a byte string, else UTF-8 Text.
Value StringValue(const ColumnInfo& column, const char* data, unsigned long length);

// The character and byte string types, whose values StringValue reads.
bool IsStringOrBlobType(enum_field_types type);

} // namespace sql::mysqldetail
