/*
 * Reads a stored result set row by row: Next moves m_row and m_lengths together, and GetColumn
 * turns the text of one cell into a Value using the column descriptions gathered at construction.
 * Without a row set there are no columns, so every index is refused.
 */
#include "document/sql/mysqlqueryresult_p.h"

#include "document/sql/mysqlerror_p.h"
#include "foundation/errors/myexception.h"

namespace sql {

MySql::Result::Result(MYSQL_RES* rows, std::int32_t rowCount)
    : m_rows(rows)
    , m_rowCount(rowCount)
{
    if (!m_rows)
        return;
    const unsigned int count = mysql_num_fields(m_rows);
    const MYSQL_FIELD* fields = mysql_fetch_fields(m_rows);
    m_columns.reserve(count);
    for (unsigned int i = 0; i < count; ++i)
        m_columns.push_back(mysqldetail::DescribeColumn(fields[i]));
}

MySql::Result::~Result()
{
    if (m_rows)
        mysql_free_result(m_rows);
}

bool MySql::Result::IsValid() const
{
    return m_rows != nullptr;
}

std::int32_t MySql::Result::RowCount() const
{
    return m_rowCount;
}

std::int32_t MySql::Result::ColumnCount() const
{
    return static_cast<std::int32_t>(m_columns.size());
}

bool MySql::Result::Next()
{
    if (!m_rows)
        return false;
    m_row = mysql_fetch_row(m_rows);
    // The lengths belong to the current row only, so they are fetched again after each step; past
    // the last row both pointers are null.
    m_lengths = m_row ? mysql_fetch_lengths(m_rows) : nullptr;
    return m_row != nullptr;
}

bool MySql::Result::GetColumn(int index, Value* output)
{
    if (index < 0 || index >= ColumnCount())
        throw CMyException(E_INVALIDARG, "index", mysqldetail::kSourceName, mysqldetail::kQueryColumnLine);
    const auto column = static_cast<std::size_t>(index);
    const char* data = m_row ? m_row[column] : nullptr;
    if (!output)
        return data != nullptr;
    // m_lengths is null without a current row, so it is indexed only when there is data.
    return mysqldetail::ValueFromText(m_columns[column], data, data ? m_lengths[column] : 0, output);
}

} // namespace sql
