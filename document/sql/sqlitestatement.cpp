/*
 * Runs prepared SQLite statements and hands out their rows one at a time. Execute restarts the
 * shared StatementHandle, binds the current values and builds a Result, whose constructor already
 * makes the first step, so a failure there leaves through Execute. Next and GetColumn then work on
 * that same handle. Because a statement and its results share one sqlite3_stmt, each restart
 * raises the execution number, and a Result holding an older number gives no more rows.
 */
#include "document/sql/sqlitestatement_p.h"

#include "document/sql/sqlvalue_p.h"
#include "foundation/errors/myexception.h"

#include <limits>

namespace sql {

namespace sqlitedetail {

StatementHandle::StatementHandle(sqlite3* database, sqlite3_stmt* statement)
    : m_database(database)
    , m_statement(statement)
{
}

StatementHandle::~StatementHandle()
{
    // Finalising comes before m_kept is destroyed, so SQLite has let go of the blob bytes before
    // they are freed. A null statement is a no-op here.
    sqlite3_finalize(m_statement);
}

void StatementHandle::Restart()
{
    // What sqlite3_reset returns is the failure of the previous execution, which was
    // reported when it happened; this execution starts afresh.
    if (m_statement) {
        // The reset comes first because SQLite refuses new bindings on a statement that is still
        // in the middle of its rows. The old bindings go before m_kept is emptied, since they may
        // point into its bytes.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    m_kept.clear();
    ++m_execution;
}

// The returned reference is good only until the next Keep, which may move the vector's elements.
const Value& StatementHandle::Keep(Value value)
{
    return m_kept.emplace_back(std::move(value));
}

} // namespace sqlitedetail

std::unique_ptr<sql::Result> Sqlite::PreparedStmt::Execute()
{
    m_handle->Restart();
    if (m_handle->Statement())
        BindAll();
    return std::make_unique<Result>(m_handle);
}

void Sqlite::PreparedStmt::BindAll()
{
    // Bindings count from 0 and SQLite's parameters from 1, so index 0 goes to position 1. An
    // index without an entry stays NULL, as Restart cleared the earlier values.
    for (const auto& [index, binding] : Bindings())
        Bind(index + 1, binding.Current());
}

void Sqlite::PreparedStmt::Bind(int position, const Value& value)
{
    sqlite3_stmt* statement = m_handle->Statement();
    int code = SQLITE_OK;
    switch (value.GetType()) {
    case Value::Type::Int8:
    case Value::Type::UInt8:
    case Value::Type::Int16:
    case Value::Type::UInt16:
    case Value::Type::Int32:
    case Value::Type::UInt32: // its bits, as a signed number
    case Value::Type::Bool:
        code = sqlite3_bind_int(statement, position, value.ToInt());
        break;
    case Value::Type::Int64:
    case Value::Type::UInt64:
        code = sqlite3_bind_int64(statement, position, value.ToInt64());
        break;
    case Value::Type::Float:
    case Value::Type::Double:
        code = sqlite3_bind_double(statement, position, value.ToDouble());
        break;
    case Value::Type::Text: {
        const EncodedText& text = ValueAccess::Text(value);
        const std::string utf8 = text.codePage == CodePage::Utf8 ? text.bytes : value.ToString().toUtf8().toStdString();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, which is needed because
        // utf8 ends with this block.
        code = sqlite3_bind_text(statement, position, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Type::DateTime: // ISO 8601, as every other connection writes them
    case Value::Type::Date:
    case Value::Type::Time:
    case Value::Type::Currency: { // invariant decimal text, whatever the user's locale
        const std::string text = value.ToStringA();
        code = sqlite3_bind_text(statement, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Type::Blob: {
        // Bitmaps are large: SQLite reads the bytes in place, which the kept copy holds
        // until the next execution.
        const QByteArray& bytes = ValueAccess::Blob(m_handle->Keep(value));
        // The pointer stays good when a later Keep grows the vector: moving a QByteArray leaves
        // its heap buffer where it is.
        code = sqlite3_bind_blob(statement, position, bytes.constData(), bytes.size(), SQLITE_STATIC);
        break;
    }
    case Value::Type::Null:
    case Value::Type::Decimal:
        break;
    }
    if (code != SQLITE_OK)
        sqlitedetail::ThrowError(m_handle->Database());
}

Sqlite::PreparedStmt::Result::Result(std::shared_ptr<sqlitedetail::StatementHandle> handle)
    : m_handle(std::move(handle))
    , m_execution(m_handle->Execution())
{
    m_firstRow = Step();
}

bool Sqlite::PreparedStmt::Result::Step()
{
    sqlite3_stmt* statement = m_handle->Statement();
    // A text without a statement counts as finished at once: no row and no error.
    const int code = statement ? sqlite3_step(statement) : SQLITE_DONE;
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE && code != SQLITE_OK)
        sqlitedetail::ThrowError(m_handle->Database());
    // The connection's count belongs to its last write, which need not be this statement.
    m_rowCount = statement && !sqlite3_stmt_readonly(statement) ? sqlite3_changes(m_handle->Database()) : 0;
    // Next checks this flag before it steps, because another sqlite3_step after SQLITE_DONE would
    // run the statement again.
    m_done = true;
    return false;
}

bool Sqlite::PreparedStmt::Result::IsValid() const
{
    // Set by the first step and not changed later, so it stays true after the last row has been
    // read.
    return m_firstRow;
}

std::int32_t Sqlite::PreparedStmt::Result::RowCount() const
{
    // Stays 0 until a step reaches the end, so a writing statement that also returns rows has its
    // count only after they are read through.
    return m_rowCount;
}

std::int32_t Sqlite::PreparedStmt::Result::ColumnCount() const
{
    sqlite3_stmt* statement = m_handle->Statement();
    return statement ? sqlite3_column_count(statement) : 0;
}

bool Sqlite::PreparedStmt::Result::Next()
{
    // The shared statement now serves a newer execution, and stepping it here would take a row
    // away from that one.
    if (IsOver()) {
        m_onRow = false;
        return false;
    }
    // With two rows, the first call hands out the row the constructor stepped to, the second steps
    // to the next, the third meets the end and sets m_done, and later calls return false without
    // stepping.
    if (m_firstPending) {
        m_firstPending = false;
        m_onRow = m_firstRow;
    } else {
        m_onRow = !m_done && Step();
    }
    return m_onRow;
}

bool Sqlite::PreparedStmt::Result::GetColumn(int index, Value* output)
{
    // The range is checked before the row, so a bad index throws even when no row is current.
    if (index < 0 || index >= ColumnCount())
        throw CMyException(E_INVALIDARG, "index", __FILE__, __LINE__);
    if (!m_onRow || IsOver())
        return false;
    // Every column of a row holds a value, NULL included: nothing to read for the answer.
    if (!output)
        return true;
    sqlite3_stmt* statement = m_handle->Statement();
    Value value;
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(statement, index);
        const bool fits
            = number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
        // 2147483647 comes back as Int32, 2147483648 as Int64.
        value = fits ? Value::FromInt32(static_cast<std::int32_t>(number)) : Value::FromInt64(number);
        break;
    }
    case SQLITE_FLOAT:
        value = Value::FromDouble(sqlite3_column_double(statement, index));
        break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        // Asked after sqlite3_column_text, so that it counts the UTF-8 bytes. Using the length
        // also keeps zero bytes inside the text.
        const int length = sqlite3_column_bytes(statement, index);
        value = ValueAccess::MakeText(CodePage::Utf8, std::string(text ? text : "", static_cast<std::size_t>(length)));
        break;
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, index));
        const int length = sqlite3_column_bytes(statement, index);
        // SQLite gives a null pointer for a blob of length 0; the result is then an empty Blob
        // value, not Null.
        value = Value::FromBlob(QByteArray(bytes, length));
        break;
    }
    case SQLITE_NULL:
        break;
    default:
        return false;
    }
    *output = std::move(value);
    return true;
}

} // namespace sql
