#pragma once

#include "document/sql/sqlvalue.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sql {

// The rows of one executed statement. A connection, its statements and their results are
// used by one thread at a time.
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
    // Puts column index (0-based) of the current row into output, Null for SQL NULL; true
    // when a value was delivered. With no output, only answers whether the column holds a
    // value. An index at or beyond the column count throws CMyException E_INVALIDARG.
    virtual bool GetColumn(int index, Value* output) = 0;

    // The first column of the next row; Null when the result is not valid, has no
    // columns or no further row, or, when a single row is required, when another follows.
    Value ScalarValue(bool singleRowRequired);
};

// A statement prepared on a connection, with its parameter bindings. A later bind of the
// same index replaces the earlier one; bindings stay in force across executions until
// ClearBindings. A result must be let go of before its statement executes again.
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
    // "START TRANSACTION", "COMMIT" and "ROLLBACK" through Query.
    virtual void BeginTransaction();
    virtual void Commit();
    virtual void Rollback();
    // Runs one statement without parameters.
    virtual std::unique_ptr<Result> Query(std::string_view statement) = 0;
    // Prepares one statement; parameterCount is the number of placeholders the caller
    // expects, or -1 when it does not say.
    virtual std::unique_ptr<PreparedStmt> Prepare(std::string_view statement, int parameterCount = -1) = 0;
    // Whether the statement was prepared by this kind of connection and is still valid on
    // it; a statement cache prepares the text again when it is not.
    virtual bool OwnsStatement(const PreparedStmt* statement) const = 0;
    // Rows changed by the last statement.
    virtual std::int64_t AffectedRows() const = 0;
    // The identity of the last inserted row.
    virtual std::int64_t LastInsertId() const = 0;
    // A name that comes from outside (a field, a database) made safe to write into a
    // statement's text as an identifier: in back quotes, each back quote in it doubled,
    // in UTF-8 like the rest of the statement text.
    virtual std::string QuoteIdentifier(const QString& name) const;
};

} // namespace sql
