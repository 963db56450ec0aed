/*
 * Turns the client library's error state into MySql::Error exceptions that carry the numeric code
 * and a message, with the statement text added where the caller supplies it.
 */
#include "document/sql/mysqlerror_p.h"

#include "document/sql/mysqlserver.h"

#include <errmsg.h>

#include <string>

namespace sql::mysqldetail {

namespace {

// A null text becomes an empty one, because appending a null pointer to a string is undefined.
std::string Message(unsigned int code, const char* text)
{
    return "MySQL Error (" + std::to_string(static_cast<int>(code)) + "): " + (text ? text : "");
}

std::string WithCause(std::string message, std::string_view statement)
{
    message += "; Cause: Statement \"";
    message += statement;
    message += "\" ";
    return message;
}

} // namespace

void ThrowConnectionError(MYSQL* connection, std::string_view statement)
{
    // Code and text are read before anything else touches the connection, since a later library
    // call can replace them.
    const unsigned int code = mysql_errno(connection);
    throw MySql::Error(static_cast<std::int32_t>(code), WithCause(Message(code, mysql_error(connection)), statement));
}

// Call it before the statement handle is closed: the error lives in the handle.
void ThrowPrepareError(MYSQL_STMT* statement, std::string_view text)
{
    const unsigned int code = mysql_stmt_errno(statement);
    throw MySql::Error(static_cast<std::int32_t>(code), WithCause(Message(code, mysql_stmt_error(statement)), text));
}

void ThrowStatementError(MYSQL_STMT* statement)
{
    const unsigned int code = mysql_stmt_errno(statement);
    throw MySql::Error(static_cast<std::int32_t>(code), Message(code, mysql_stmt_error(statement)));
}

void ThrowNotConnected(std::string_view statement)
{
    // No handle is consulted here; the code is the library's own for a lost server, so callers see
    // the same number in both cases.
    throw MySql::Error(CR_SERVER_GONE_ERROR,
                       WithCause(Message(CR_SERVER_GONE_ERROR, "not connected to a server"), statement));
}

} // namespace sql::mysqldetail
