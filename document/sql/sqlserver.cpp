#include "document/sql/sqlserver.h"

#include <algorithm>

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
    if (m_transactionDepth == 0)
        Query(BeginStatement());
    else
        Query("SAVEPOINT " + SavepointName(m_transactionDepth));
    ++m_transactionDepth;
}

void Server::Commit()
{
    // A failed commit leaves its level open, for the guard's rollback to end.
    if (m_transactionDepth > 1)
        Query("RELEASE SAVEPOINT " + SavepointName(m_transactionDepth - 1));
    else
        Query("COMMIT");
    m_transactionDepth = std::max(m_transactionDepth - 1, 0);
}

void Server::Rollback()
{
    const int level = m_transactionDepth - 1;
    m_transactionDepth = std::max(level, 0);
    if (level < 1) {
        Query("ROLLBACK");
        return;
    }
    // Returning to a savepoint keeps it set; releasing it ends the level.
    const std::string name = SavepointName(level);
    Query("ROLLBACK TO SAVEPOINT " + name);
    Query("RELEASE SAVEPOINT " + name);
}

std::string_view Server::BeginStatement() const
{
    return "START TRANSACTION";
}

std::string Server::SavepointName(int level)
{
    return "nested_" + std::to_string(level);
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
