#pragma once

#include "document/sql/sqlvalue.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sql {

// What an executed statement gave back. Nothing here locks: a connection and everything made
// from it stay with whichever thread is using them.
class Result {
public:
    virtual ~Result();

    // Whether the result is attached to a live row set or statement.
    virtual bool IsValid() const = 0;
    // Rows changed by the statement, taken right after it ran.
    virtual std::int32_t RowCount() const = 0;
    // 0 for a statement without a row set.
    virtual std::int32_t ColumnCount() const = 0;
    // Advances to the next row (the first call reaches the first row); false when there
    // is none.
    virtual bool Next() = 0;
    // Reads one column (counted from 0) of the row Next reached. The answer says whether there
    // was a value, so a caller may pass no output just to test for SQL NULL. Asking past the
    // last column is a programming error and throws (E_INVALIDARG) rather than answer NULL.
    virtual bool GetColumn(int index, Value* output) = 0;

    // For queries that yield one value (a count, an id): steps to the next row and gives its
    // first column. Anything that is not such a value comes back as Null, including, when the
    // caller insists on a single row, a result that holds more than one.
    Value ScalarValue(bool singleRowRequired);
};

// A statement compiled once and run many times with different bound values. Binding an index
// again overwrites it, and bindings survive each run, so a loop only rebinds what changes.
// The result of one run shares the statement's buffers: drop it before the next Execute.
class PreparedStmt {
public:
    virtual ~PreparedStmt();

    // Binds parameter index (0-based) to the caller's variable, read at each execution;
    // to Null when present is false.
    virtual void BindParam(int index, const ValueRef& ref, bool present = true) = 0;
    // Binds parameter index to a copy of the value; to Null when present is false.
    virtual void BindValue(int index, const Value& value, bool present = true) = 0;
    virtual void ClearBindings() = 0;
    // Accepted for callers that know a parameter's size; the connections size every
    // parameter from its value.
    virtual void SetParamSize(int index, std::size_t size) = 0;
    // Runs the statement with the current bindings; parameters without a binding are NULL.
    virtual std::unique_ptr<Result> Execute() = 0;
};

// A connection to a database. Statement texts are fixed, 8-bit UTF-8, with "?" where a
// value goes; values reach a statement only as bound parameters.
class Server {
public:
    virtual ~Server();

    virtual bool IsSqlite() const;
    // Transactions nest. The outermost begin starts the connection's transaction and its
    // commit or rollback ends it; a begin inside an open one sets a savepoint instead, which
    // its commit releases and its rollback returns to, so an inner failure undoes only the
    // inner work. A rollback ends its level even when its statement fails, so that a guard
    // leaving the block after a lost connection does not leave the count behind.
    void BeginTransaction();
    void Commit();
    void Rollback();
    // Runs one statement without parameters.
    virtual std::unique_ptr<Result> Query(std::string_view statement) = 0;
    // Compiles one statement. parameterCount is how many placeholders the caller means to
    // fill, or -1 when it leaves that to the text; the ones it never binds go as NULL.
    virtual std::unique_ptr<PreparedStmt> Prepare(std::string_view statement, int parameterCount = -1) = 0;
    // False for a statement from another kind of connection or from before a reconnect, which
    // is how a statement cache knows to compile its text afresh.
    virtual bool OwnsStatement(const PreparedStmt* statement) const = 0;
    // Rows changed by the last statement.
    virtual std::int64_t AffectedRows() const = 0;
    // The identity of the last inserted row.
    virtual std::int64_t LastInsertId() const = 0;
    // A name that comes from outside (a field, a database) made safe to write into a
    // statement's text as an identifier: in back quotes, each back quote in it doubled,
    // in UTF-8 like the rest of the statement text.
    virtual std::string QuoteIdentifier(const QString& name) const;

protected:
    // The statement that starts the outermost transaction.
    virtual std::string_view BeginStatement() const;

private:
    // The savepoint of the level counted from 1 inside the outermost transaction.
    static std::string SavepointName(int level);

    // How many begins are open; 0 outside a transaction.
    int m_transactionDepth = 0;
};

} // namespace sql
