#pragma once

#include "document/sql/sqlbindings_p.h"
#include "document/sql/sqliteserver.h"

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace sql {

namespace sqlitedetail {

// "Sqlite Error (code): message" of the connection's last failure, shown, then thrown.
[[noreturn]] void ThrowError(sqlite3* database);

// A prepared statement handle with what its results share: it is finalised when the
// statement and its last result have gone.
class StatementHandle {
public:
    StatementHandle(sqlite3* database, sqlite3_stmt* statement);
    ~StatementHandle();
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;

    sqlite3* Database() const { return m_database; }
    // Null for a text without a statement.
    sqlite3_stmt* Statement() const { return m_statement; }

    // Counts the executions, so that a result of an earlier one knows it is over.
    std::uint64_t Execution() const { return m_execution; }
    // Resets the statement for a new execution and forgets the values bound before.
    void Restart();
    // Keeps a bound value for as long as SQLite may read its bytes in place.
    const Value& Keep(Value value);

private:
    sqlite3* m_database;
    sqlite3_stmt* m_statement;
    std::uint64_t m_execution = 0;
    std::vector<Value> m_kept;
};

} // namespace sqlitedetail

class Sqlite::PreparedStmt final : public BoundStatement {
public:
    class Result;

    explicit PreparedStmt(std::shared_ptr<sqlitedetail::StatementHandle> handle)
        : m_handle(std::move(handle))
    {
    }

    std::unique_ptr<sql::Result> Execute() override;

    sqlite3* Database() const { return m_handle->Database(); }

private:
    void BindAll();
    void Bind(int position, const Value& value);

    std::shared_ptr<sqlitedetail::StatementHandle> m_handle;
};

// The rows of one execution, stepped one at a time. The first step is made when the
// statement runs; Next hands its row out first.
class Sqlite::PreparedStmt::Result final : public sql::Result {
public:
    explicit Result(std::shared_ptr<sqlitedetail::StatementHandle> handle);

    bool IsValid() const override;
    std::int32_t RowCount() const override;
    std::int32_t ColumnCount() const override;
    bool Next() override;
    bool GetColumn(int index, Value* output) override;

private:
    // One step: true on a row; at the end the changed rows are taken.
    bool Step();
    // The statement ran again since this result was made.
    bool IsOver() const { return m_handle->Execution() != m_execution; }

    std::shared_ptr<sqlitedetail::StatementHandle> m_handle;
    std::uint64_t m_execution;
    std::int32_t m_rowCount = 0;
    bool m_firstRow = false;
    bool m_firstPending = true;
    bool m_onRow = false;
    bool m_done = false;
};

} // namespace sql
