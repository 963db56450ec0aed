#pragma once

#include "document/sql/sqlerror.h"
#include "document/sql/sqlserver.h"

#include <QString>

#include <memory>

struct sqlite3;

namespace sql {

// A connection to an SQLite database file, open for as long as the object lives. Writes keep
// SQLite's rollback journal in a file beside the database while they run, so that a write a
// crash cuts short is rolled back the next time the file is opened and the file stays sound.
//
// Unlike the MySQL connection, every failure is first shown to the user in a message box
// (ShowSqlMessage) and then thrown. Results read NULL columns as Null with the answer true.
class Sqlite final : public Server {
public:
    // A failure of SQLite: its result code and the text "Sqlite Error (code): message".
    class Error : public sql::Error {
    public:
        using sql::Error::Error;
    };

    class PreparedStmt;

    // Opens the file for reading and writing, creating it when it is missing; none when that
    // fails.
    static std::unique_ptr<Sqlite> Create(const QString& path);
    // Opens an existing file, read-only or for reading and writing; none when that fails, a
    // missing file included.
    static std::unique_ptr<Sqlite> Open(const QString& path, bool readOnly);

    ~Sqlite() override;
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    bool IsSqlite() const override;
    // The result keeps its statement alive until it goes.
    std::unique_ptr<sql::Result> Query(std::string_view statement) override;
    // Prepares the first statement of the text; the parameter count is not used. An empty
    // text gives a statement that does nothing.
    std::unique_ptr<sql::PreparedStmt> Prepare(std::string_view statement, int parameterCount = -1) override;
    bool OwnsStatement(const sql::PreparedStmt* statement) const override;
    // Always -1: results tell their own count.
    std::int64_t AffectedRows() const override;
    std::int64_t LastInsertId() const override;

protected:
    // "BEGIN": SQLite does not know "START TRANSACTION". Savepoints and the ends of a
    // transaction are written alike in both.
    std::string_view BeginStatement() const override;

private:
    explicit Sqlite(sqlite3* handle);

    sqlite3* m_handle;
};

} // namespace sql
