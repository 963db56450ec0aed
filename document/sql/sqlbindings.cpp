/*
 * Keeps one binding per parameter index; a value is copied when it is bound, while a referenced
 * variable is read only when Current is called.
 */
#include "document/sql/sqlbindings_p.h"

#include "document/sql/sqlvalue_p.h"
#include "foundation/errors/myexception.h"

namespace sql {

Value Binding::Current() const
{
    return m_ref ? ValueAccess::Read(*m_ref) : m_value;
}

void BoundStatement::BindParam(int index, const ValueRef& ref, bool present)
{
    // With present false the reference is not kept, so later changes to the variable have no
    // effect.
    Bind(index, present ? Binding(ref) : Binding(Value()));
}

void BoundStatement::BindValue(int index, const Value& value, bool present)
{
    Bind(index, Binding(present ? value : Value()));
}

void BoundStatement::ClearBindings()
{
    m_bindings.clear();
}

void BoundStatement::SetParamSize(int, std::size_t)
{
}

void BoundStatement::Bind(int index, Binding binding)
{
    if (index < 0)
        throw CMyException(E_INVALIDARG, "index >= 0", __FILE__, __LINE__);
    // Binding the same index again replaces the earlier binding.
    m_bindings.insert_or_assign(index, std::move(binding));
}

} // namespace sql
