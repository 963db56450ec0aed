#pragma once

// The input parameters of one execution of a prepared MySQL statement.

#include "document/sql/sqlbindings_p.h"

#include <mysql.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace sql::mysqldetail {

// One MYSQL_BIND per parameter, in index order, and the bytes they point at; lives until
// the statement has executed. Numbers and blobs point into the bound values themselves.
class InputParameters {
public:
    // Every index below a bound one that has no binding is sent as NULL, and so is every
    // index up to parameterCount (-1: as far as the bindings go) and up to the number of
    // placeholders the statement has, so that the library never reads past the list.
    // A Decimal binding throws CMyException E_INVALIDARG: nothing is sent for it.
    InputParameters(const std::map<int, Binding>& bindings, int parameterCount, unsigned long statementParameterCount);
    InputParameters(const InputParameters&) = delete;
    InputParameters& operator=(const InputParameters&) = delete;

    bool IsEmpty() const { return m_binds.empty(); }
    MYSQL_BIND* Data() { return m_binds.data(); }

private:
    void AddNull();
    void Add(const Binding& binding);
    MYSQL_BIND& AddBind(enum_field_types type, const void* buffer, unsigned long length);
    void AddTime(const MYSQL_TIME& time, enum_field_types type);

    std::deque<Value> m_values;
    std::deque<std::string> m_texts;
    std::deque<MYSQL_TIME> m_times;
    std::vector<MYSQL_BIND> m_binds;
};

} // namespace sql::mysqldetail
