#pragma once

#include "document/sql/mysqlcolumns_p.h"
#include "document/sql/mysqlserver.h"
#include "document/sql/sqlbindings_p.h"

#include <mysql.h>

#include <memory>
#include <vector>

namespace sql {

// The state a prepared statement shares with the results it produced; the handle is
// closed when the last of them goes.
class MySql::PreparedStmtImpl {
public:
    class Result;

    PreparedStmtImpl(MYSQL_STMT* handle, unsigned long threadId, int parameterCount);
    ~PreparedStmtImpl();
    PreparedStmtImpl(const PreparedStmtImpl&) = delete;
    PreparedStmtImpl& operator=(const PreparedStmtImpl&) = delete;

    MYSQL_STMT* Handle() const { return m_handle; }
    // The server's id for the connection the statement was prepared on; a reconnect
    // gives the connection a new one.
    unsigned long ThreadId() const { return m_threadId; }
    int ParameterCount() const { return m_parameterCount; }

    // The result whose rows the handle holds, if any. A new execution takes the handle
    // from it, so that an older result let go of later cannot free the newer rows.
    Result* ActiveResult() const { return m_activeResult; }
    void SetActiveResult(Result* result) { m_activeResult = result; }

private:
    MYSQL_STMT* m_handle;
    unsigned long m_threadId;
    int m_parameterCount;
    Result* m_activeResult = nullptr;
};

class MySql::PreparedStmt final : public BoundStatement {
public:
    explicit PreparedStmt(std::shared_ptr<PreparedStmtImpl> impl) : m_impl(std::move(impl)) {}

    std::unique_ptr<sql::Result> Execute() override;

    const PreparedStmtImpl& Impl() const { return *m_impl; }

private:
    std::shared_ptr<PreparedStmtImpl> m_impl;
};

// The rows of one execution, stored on the client; each column has its own buffer, sized
// from the longest value stored, so no value is cut.
class MySql::PreparedStmtImpl::Result final : public sql::Result {
public:
    // Sets up one output binding per column of the stored rows. A column type the layer
    // does not read throws CMyException E_FAIL.
    Result(std::shared_ptr<PreparedStmtImpl> impl, std::int32_t rowCount);
    ~Result() override;
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    // The statement executed again: the rows are gone from the handle.
    void Detach();

    bool IsValid() const override;
    std::int32_t RowCount() const override;
    std::int32_t ColumnCount() const override;
    bool Next() override;
    bool GetColumn(int index, Value* output) override;

private:
    struct Column {
        mysqldetail::ColumnInfo info;
        enum_field_types bufferType = MYSQL_TYPE_NULL;
        std::vector<char> buffer;
        unsigned long length = 0;
        my_bool isNull = 0;
        my_bool error = 0;
    };

    void AddColumn(const MYSQL_FIELD& field);
    Value ColumnValue(const Column& column) const;

    std::shared_ptr<PreparedStmtImpl> m_impl;
    bool m_attached = true;
    std::int32_t m_rowCount;
    std::vector<Column> m_columns;
    std::vector<MYSQL_BIND> m_binds;
};

} // namespace sql
