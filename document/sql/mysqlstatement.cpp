/*
 * Executes prepared statements and reads their rows through typed buffers. Execute detaches the
 * previous result, binds the parameters, runs the statement, stores the rows on the client and
 * builds a Result. That Result describes the columns, allocates a buffer for each and binds them,
 * so that Next fills the buffers and GetColumn converts them to Values. The statement and its
 * results share one handle through PreparedStmtImpl, whose active result marks who may fetch from
 * the handle and free its rows.
 */
#include "document/sql/mysqlstatement_p.h"

#include "document/sql/mysqlerror_p.h"
#include "document/sql/mysqlparams_p.h"
#include "document/sql/sqlvalue_p.h"
#include "foundation/errors/myexception.h"

#include <algorithm>
#include <cstring>

namespace sql {

namespace {

// Copies the bytes out with memcpy because a char buffer promises no alignment for Number. The
// buffer must hold at least sizeof(Number) bytes, so the sizes chosen in AddColumn and the reads
// in ColumnValue have to change together.
template <typename Number>
Number Read(const std::vector<char>& buffer)
{
    Number number;
    std::memcpy(&number, buffer.data(), sizeof number);
    return number;
}

// The server's zero date 0000-00-00 becomes an invalid QDate, since QDate has no year, month or
// day 0.
QDate DateOf(const MYSQL_TIME& fields)
{
    return QDate(static_cast<int>(fields.year), static_cast<int>(fields.month), static_cast<int>(fields.day));
}

QTime TimeOf(const MYSQL_TIME& fields)
{
    return QTime(static_cast<int>(fields.hour), static_cast<int>(fields.minute), static_cast<int>(fields.second));
}

} // namespace

MySql::PreparedStmtImpl::PreparedStmtImpl(MYSQL_STMT* handle, unsigned long threadId, int parameterCount)
    : m_handle(handle)
    , m_threadId(threadId)
    , m_parameterCount(parameterCount)
{
}

MySql::PreparedStmtImpl::~PreparedStmtImpl()
{
    mysql_stmt_close(m_handle);
}

std::unique_ptr<sql::Result> MySql::PreparedStmt::Execute()
{
    MYSQL_STMT* handle = m_impl->Handle();
    // Done first because the handle holds one set of rows at a time; the earlier result then ends
    // its iteration instead of fetching the new rows.
    if (auto* previous = m_impl->ActiveResult())
        previous->Detach();

    // Must live until mysql_stmt_execute returns, because the library reads the bound buffers
    // during that call.
    mysqldetail::InputParameters parameters(Bindings(), m_impl->ParameterCount(), mysql_stmt_param_count(handle));
    if (!parameters.IsEmpty() && mysql_stmt_bind_param(handle, parameters.Data()))
        mysqldetail::ThrowStatementError(handle);
    if (mysql_stmt_execute(handle))
        mysqldetail::ThrowStatementError(handle);
    try {
        const auto rowCount = static_cast<std::int32_t>(mysql_stmt_affected_rows(handle));
        const my_bool updateMaxLength = 1;
        // Has to be set before the rows are stored: it makes the library record the longest value
        // of each column, from which the buffers are sized.
        mysql_stmt_attr_set(handle, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMaxLength);
        if (mysql_stmt_store_result(handle))
            mysqldetail::ThrowStatementError(handle);
        auto result = std::make_unique<PreparedStmtImpl::Result>(m_impl, rowCount);
        m_impl->SetActiveResult(result.get());
        return result;
    } catch (...) {
        // If the Result constructor throws, its destructor does not run, so the stored rows are
        // released here. The error was already read from the handle, which the reset would
        // otherwise clear.
        mysql_stmt_free_result(handle);
        mysql_stmt_reset(handle);
        throw;
    }
}

MySql::PreparedStmtImpl::Result::Result(std::shared_ptr<PreparedStmtImpl> impl, std::int32_t rowCount)
    : m_impl(std::move(impl))
    , m_rowCount(rowCount)
{
    MYSQL_STMT* handle = m_impl->Handle();
    // A statement without a row set has no metadata, so it ends up with no columns and no
    // bindings.
    if (MYSQL_RES* metadata = mysql_stmt_result_metadata(handle)) {
        m_columns.reserve(mysql_num_fields(metadata));
        try {
            while (const MYSQL_FIELD* field = mysql_fetch_field(metadata))
                AddColumn(*field);
        } catch (...) {
            mysql_free_result(metadata);
            throw;
        }
        mysql_free_result(metadata);
    }
    // The buffers stay where they are from here on: the bindings point into them.
    m_binds.resize(m_columns.size());
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        Column& column = m_columns[i];
        MYSQL_BIND& bind = m_binds[i];
        // Zeroed so that the members not assigned below start as null or 0.
        std::memset(&bind, 0, sizeof bind);
        bind.buffer_type = column.bufferType;
        bind.buffer = column.buffer.empty() ? nullptr : column.buffer.data();
        bind.buffer_length = static_cast<unsigned long>(column.buffer.size());
        bind.is_unsigned = column.info.isUnsigned ? 1 : 0;
        // The library writes the length, null flag and error flag on each fetch, straight into the
        // Column these pointers name.
        bind.length = &column.length;
        bind.is_null = &column.isNull;
        bind.error = &column.error;
    }
    if (!m_binds.empty() && mysql_stmt_bind_result(handle, m_binds.data()))
        mysqldetail::ThrowStatementError(handle);
}

void MySql::PreparedStmtImpl::Result::AddColumn(const MYSQL_FIELD& field)
{
    Column column;
    column.info = mysqldetail::DescribeColumn(field);
    // At least one byte is kept, so that a string column always has a real buffer to bind: a
    // longest value of 0 gives 1 byte, one of 12 gives 12.
    const auto variableSize = static_cast<std::size_t>(std::max(column.info.maxLength, 1ul));
    std::size_t size = 0;
    switch (field.type) {
    // Decimals are fetched as text and parsed by DecimalFromText, which avoids a detour through a
    // rounded double.
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: column.bufferType = MYSQL_TYPE_STRING; size = variableSize; break;
    case MYSQL_TYPE_TINY: column.bufferType = MYSQL_TYPE_TINY; size = 1; break;
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_YEAR: column.bufferType = MYSQL_TYPE_SHORT; size = 2; break;
    case MYSQL_TYPE_LONG: column.bufferType = MYSQL_TYPE_LONG; size = 4; break;
    // 64-bit columns are fetched whole.
    case MYSQL_TYPE_LONGLONG: column.bufferType = MYSQL_TYPE_LONGLONG; size = 8; break;
    case MYSQL_TYPE_FLOAT: column.bufferType = MYSQL_TYPE_FLOAT; size = 4; break;
    case MYSQL_TYPE_DOUBLE: column.bufferType = MYSQL_TYPE_DOUBLE; size = 8; break;
    case MYSQL_TYPE_NULL: column.bufferType = MYSQL_TYPE_NULL; break;
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_DATETIME: column.bufferType = field.type; size = sizeof(MYSQL_TIME); break;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB: column.bufferType = MYSQL_TYPE_BLOB; size = variableSize; break;
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING: column.bufferType = MYSQL_TYPE_STRING; size = variableSize; break;
    default: throw CMyException(E_FAIL, "type", mysqldetail::kSourceName, mysqldetail::kColumnTypeLine);
    }
    column.buffer.assign(size, 0);
    m_columns.push_back(std::move(column));
}

MySql::PreparedStmtImpl::Result::~Result()
{
    if (m_impl->ActiveResult() == this)
        Detach();
}

void MySql::PreparedStmtImpl::Result::Detach()
{
    // The rows were stored whole on the client, so freeing them is all the handle needs
    // before it runs again: a server-side reset only drops long data sent in pieces and open
    // cursors, which this layer never uses, and would cost a round trip per execution.
    mysql_stmt_free_result(m_impl->Handle());
    m_impl->SetActiveResult(nullptr);
    m_attached = false;
}

// Tells whether the handle still serves this result, not whether there are rows: an UPDATE gives a
// valid result with no columns, until the statement executes again.
bool MySql::PreparedStmtImpl::Result::IsValid() const
{
    return m_attached;
}

std::int32_t MySql::PreparedStmtImpl::Result::RowCount() const
{
    return m_rowCount;
}

std::int32_t MySql::PreparedStmtImpl::Result::ColumnCount() const
{
    return static_cast<std::int32_t>(m_columns.size());
}

bool MySql::PreparedStmtImpl::Result::Next()
{
    if (!m_attached || m_columns.empty())
        return false;
    switch (mysql_stmt_fetch(m_impl->Handle())) {
    case 0:
    // A truncated column still leaves a current row; ColumnValue limits the length to what the
    // buffer holds.
    case MYSQL_DATA_TRUNCATED: return true;
    case MYSQL_NO_DATA: return false;
    default: mysqldetail::ThrowStatementError(m_impl->Handle());
    }
}

bool MySql::PreparedStmtImpl::Result::GetColumn(int index, Value* output)
{
    if (index < 0 || index >= ColumnCount())
        throw CMyException(E_INVALIDARG, "index", mysqldetail::kSourceName, mysqldetail::kStatementColumnLine);
    // The buffers belong to this result and not to the handle, so the row fetched last stays
    // readable after Detach.
    const Column& column = m_columns[static_cast<std::size_t>(index)];
    const bool holdsValue = column.bufferType != MYSQL_TYPE_NULL && !column.isNull;
    if (!output)
        return holdsValue;
    *output = holdsValue ? ColumnValue(column) : Value();
    return !output->IsNull();
}

Value MySql::PreparedStmtImpl::Result::ColumnValue(const Column& column) const
{
    const mysqldetail::ColumnInfo& info = column.info;
    const std::vector<char>& buffer = column.buffer;
    // column.length is the full length of the value, which can exceed what was copied: length 12
    // with an 8-byte buffer reads 8 bytes.
    const auto length = std::min<std::size_t>(column.length, buffer.size());
    switch (info.type) {
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: return mysqldetail::DecimalFromText(std::string_view(buffer.data(), length));
    case MYSQL_TYPE_TINY:
        // The byte C8 hex is 200 when unsigned and -56 when signed; both fit in 16 signed bits.
        return Value::FromInt16(info.isUnsigned ? Read<std::uint8_t>(buffer) : Read<std::int8_t>(buffer));
    case MYSQL_TYPE_SHORT:
        // An unsigned SMALLINT can hold 40000, which is too large for Int16, hence the separate
        // unsigned value.
        return info.isUnsigned ? ValueAccess::MakeUInt16(Read<std::uint16_t>(buffer))
                               : Value::FromInt16(Read<std::int16_t>(buffer));
    case MYSQL_TYPE_YEAR: return Value::FromInt16(Read<std::int16_t>(buffer));
    case MYSQL_TYPE_LONG:
        return info.isUnsigned ? Value::FromUInt32(Read<std::uint32_t>(buffer)) : Value::FromInt32(Read<std::int32_t>(buffer));
    case MYSQL_TYPE_LONGLONG:
        return info.isUnsigned ? Value::FromUInt64(Read<std::uint64_t>(buffer)) : Value::FromInt64(Read<std::int64_t>(buffer));
    case MYSQL_TYPE_FLOAT: return Value::FromFloat(Read<float>(buffer));
    case MYSQL_TYPE_DOUBLE: return Value::FromDouble(Read<double>(buffer));
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_DATETIME: {
        const auto fields = Read<MYSQL_TIME>(buffer);
        return Value::FromDateTime(QDateTime(DateOf(fields), TimeOf(fields), Qt::UTC));
    }
    case MYSQL_TYPE_DATE: return Value::FromDate(DateOf(Read<MYSQL_TIME>(buffer)));
    case MYSQL_TYPE_TIME: return Value::FromTime(TimeOf(Read<MYSQL_TIME>(buffer)));
    default:
        if (mysqldetail::IsStringOrBlobType(info.type))
            return mysqldetail::StringValue(info, buffer.data(), static_cast<unsigned long>(length));
        return Value();
    }
}

} // namespace sql
