#include "document/sqlbackend/detailvaluesbystorage.h"

#include <stdexcept>

DetailValuesByStorage::DetailValuesByStorage(const DetailFields& fields, const DetailValues& values, bool all)
    : m_fields(fields), m_values(values)
{
    for (int i = 0; i < fields.GetCount(); ++i) {
        const DetailFieldDef& field = fields.GetAt(i);
        if (!all && !values.Contains(field.Id))
            continue;
        (field.Scope == DetailScopeCommon ? m_columnFields : m_extraFields).push_back(i);
    }
}

int DetailValuesByStorage::GetColumnCount() const
{
    return static_cast<int>(m_columnFields.size());
}

const DetailFieldDef& DetailValuesByStorage::GetColumnField(int index) const
{
    return FieldAt(m_columnFields, index);
}

const oleauto::Variant& DetailValuesByStorage::GetColumnValue(int index) const
{
    return m_values.GetValue(GetColumnField(index).Id);
}

int DetailValuesByStorage::GetExtraCount() const
{
    return static_cast<int>(m_extraFields.size());
}

const DetailFieldDef& DetailValuesByStorage::GetExtraField(int index) const
{
    return FieldAt(m_extraFields, index);
}

const oleauto::Variant& DetailValuesByStorage::GetExtraValue(int index) const
{
    return m_values.GetValue(GetExtraField(index).Id);
}

const DetailFieldDef& DetailValuesByStorage::FieldAt(const std::vector<int>& positions, int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= positions.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return m_fields.GetAt(positions[static_cast<std::size_t>(index)]);
}
