#pragma once

// How the MySQL connection reports failures.

#include <mysql.h>

#include <string_view>

namespace sql::mysqldetail {

// The places that failure reports of the connection name; callers' reports show them, so
// they stay the same from build to build.
constexpr const char* kSourceName = "mysql";
constexpr int kQueryColumnLine = 331;
constexpr int kStatementColumnLine = 563;
constexpr int kDecimalValueLine = 850;
constexpr int kDecimalParamLine = 950;
constexpr int kColumnTypeLine = 1011;

// "MySQL Error (code): text; Cause: Statement "statement" " from the connection's error.
[[noreturn]] void ThrowConnectionError(MYSQL* connection, std::string_view statement);
// The same from a statement handle's error, for a statement that failed to prepare.
[[noreturn]] void ThrowPrepareError(MYSQL_STMT* statement, std::string_view text);
// "MySQL Error (code): text" from a statement handle's error.
[[noreturn]] void ThrowStatementError(MYSQL_STMT* statement);
// For a connection that is not open.
[[noreturn]] void ThrowNotConnected(std::string_view statement);

} // namespace sql::mysqldetail
