#pragma once

#include "document/sql/sqlserver.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// The statement text with each numbered placeholder "?:" followed by a count n replaced by n
// placeholders joined by commas: "VALUES(?:3)" becomes "VALUES(?,?,?)"; a count of 0, or no
// digits, drops the placeholder.
std::string ExpandNumberedPlaceholders(std::string_view statement);

// The SQL back end's connection: a share of the application's server and the statements
// prepared on it, kept by their text so that each text is prepared once per connection. The
// cache holds at most 64 statements; preparing a new text beyond that drops the one used
// longest ago. User-interface thread only.
class SqlConnection {
public:
    // Milliseconds that count up from some start and wrap around at 2^32.
    using TickSource = std::function<std::uint32_t()>;

    // Without a tick source, the system's monotonic clock.
    explicit SqlConnection(std::shared_ptr<sql::Server> server, TickSource ticks = {});
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    const std::shared_ptr<sql::Server>& Server() const { return m_server; }

    // The cached statement of the text, exactly as given, prepared (with its numbered
    // placeholders expanded) when it is new or when the server no longer owns it, as after a
    // reconnect; then every statement the server no longer owns leaves the cache. The count
    // goes to the server unchanged. A failure of the server's Prepare passes on, and nothing
    // is cached for the text.
    std::shared_ptr<sql::PreparedStmt> Prepare(const std::string& statement, std::int32_t parameterCount);
    // The cached statement of the text run with one placeholder per value, the values bound
    // in order; and the first column of its first row, Null when there is no row.
    std::unique_ptr<sql::Result> Run(const std::string& statement, std::initializer_list<sql::Value> values);
    sql::Value Scalar(const std::string& statement, std::initializer_list<sql::Value> values);
    // The same for a statement whose one value is the text.
    sql::Value Scalar(const std::string& statement, const QString& text);

    // The server's last inserted id as decimal text; empty when it is 0.
    QString LastInsertId() const;

private:
    struct Entry {
        std::shared_ptr<sql::PreparedStmt> statement;
        std::uint32_t lastUse = 0;
    };

    void DropStatementsNotOwned();
    void DropLeastRecentlyUsed(std::uint32_t now);

    // The statements go before the server share they were prepared on.
    std::shared_ptr<sql::Server> m_server;
    std::map<std::string, Entry> m_statements;
    TickSource m_ticks;
};
