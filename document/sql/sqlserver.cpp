#include "document/sql/sqlserver.h"

namespace sql {

Result::~Result() = default;

Value Result::ScalarValue(bool singleRowRequired)
{
    if (!IsValid() || ColumnCount() == 0 || !Next())
        return Value();
    Value value;
    GetColumn(0, &value);
    if (singleRowRequired && Next())
        return Value();
    return value;
}

PreparedStmt::~PreparedStmt() = default;

Server::~Server() = default;

bool Server::IsSqlite() const
{
    return false;
}

void Server::BeginTransaction()
{
    Query("START TRANSACTION");
}

void Server::Commit()
{
    Query("COMMIT");
}

void Server::Rollback()
{
    Query("ROLLBACK");
}

std::string Server::QuoteIdentifier(const QString& name) const
{
    // The statement texts are UTF-8, so the name is too: an 8-bit code page would turn
    // characters it lacks into "?" and make two names one. Inside back quotes only the
    // back quote itself is special.
    const std::string bytes = name.toStdString();
    std::string quoted;
    quoted.reserve(bytes.size() + 2);
    quoted += '`';
    for (const char c : bytes) {
        if (c == '`')
            quoted += '`';
        quoted += c;
    }
    quoted += '`';
    return quoted;
}

} // namespace sql
