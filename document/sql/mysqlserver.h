#pragma once

#include "document/sql/sqlerror.h"
#include "document/sql/sqlserver.h"

#include <QString>

#include <memory>

namespace sql {

// A connection to a MySQL server through the MySQL client library. Every result is
// stored whole on the client, so rows can be read while the connection runs other
// statements. When the server drops the connection the library reconnects on the next
// statement and runs the session set-up again; statements prepared before then are no
// longer owned by the connection.
class MySql final : public Server {
public:
    // A failure of the connection or of a statement: the library's error code and the text
    // "MySQL Error (code): message", for a failed statement text followed by its cause.
    class Error : public sql::Error {
    public:
        using sql::Error::Error;
    };

    class PreparedStmt;
    class PreparedStmtImpl;
    class Result;

    MySql();
    ~MySql() override;
    MySql(const MySql&) = delete;
    MySql& operator=(const MySql&) = delete;

    // Opens the connection (closing one that is open) with the session set-up: automatic
    // reconnects, the character set utf8mb4, no wait timeout and strict SQL mode. port 0 is
    // the library's default; an empty database selects none. On failure the reason is
    // shown in a message box ("Database does not exist." and so on) and the connection
    // stays closed.
    bool Connect(const QString& host, unsigned int port, const QString& user, const QString& password,
                 const QString& database);
    bool IsConnected() const;
    void Close();
    // The database named in the last successful Connect.
    QString DatabaseName() const;

    std::unique_ptr<sql::Result> Query(std::string_view statement) override;
    std::unique_ptr<sql::PreparedStmt> Prepare(std::string_view statement, int parameterCount = -1) override;
    bool OwnsStatement(const sql::PreparedStmt* statement) const override;
    std::int64_t AffectedRows() const override;
    std::int64_t LastInsertId() const override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace sql
