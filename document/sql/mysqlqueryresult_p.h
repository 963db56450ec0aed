#pragma once

#include "document/sql/mysqlcolumns_p.h"
#include "document/sql/mysqlserver.h"

#include <mysql.h>

#include <vector>

namespace sql {

// The rows of a plain query, stored whole on the client and read as text.
class MySql::Result final : public sql::Result {
public:
    // Takes over rows (null for a statement without a row set).
    Result(MYSQL_RES* rows, std::int32_t rowCount);
    ~Result() override;
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    bool IsValid() const override;
    std::int32_t RowCount() const override;
    std::int32_t ColumnCount() const override;
    bool Next() override;
    bool GetColumn(int index, Value* output) override;

private:
    MYSQL_RES* m_rows;
    std::int32_t m_rowCount;
    std::vector<mysqldetail::ColumnInfo> m_columns;
    MYSQL_ROW m_row = nullptr;
    unsigned long* m_lengths = nullptr;
};

} // namespace sql
