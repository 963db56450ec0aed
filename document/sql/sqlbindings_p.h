#pragma once

// The parameter bindings of a prepared statement, kept the same way by every connection
// kind.

#include "document/sql/sqlserver.h"

#include <map>
#include <optional>

namespace sql {

// What one parameter is bound to: a copy of a value, or the caller's variable.
class Binding {
public:
    explicit Binding(const Value& value) : m_value(value) {}
    explicit Binding(const ValueRef& ref) : m_ref(ref) {}

    bool IsReference() const { return m_ref.has_value(); }
    // The value to send now: the copy, or what the variable holds at this moment.
    Value Current() const;

private:
    Value m_value;
    std::optional<ValueRef> m_ref;
};

class BoundStatement : public PreparedStmt {
public:
    void BindParam(int index, const ValueRef& ref, bool present = true) override;
    void BindValue(int index, const Value& value, bool present = true) override;
    void ClearBindings() override;
    void SetParamSize(int index, std::size_t size) override;

protected:
    // By parameter index, in index order.
    const std::map<int, Binding>& Bindings() const { return m_bindings; }

private:
    void Bind(int index, Binding binding);

    std::map<int, Binding> m_bindings;
};

} // namespace sql
