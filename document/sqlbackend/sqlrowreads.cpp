#include "document/sqlbackend/sqlrowreads.h"

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"

sql::Value IdValue(const CObjectID& id)
{
    return sql::Value::FromStringOrNull(id);
}

sql::Value Column(sql::Result& result, int index)
{
    sql::Value value;
    result.GetColumn(index, &value);
    return value;
}

std::vector<const DetailFieldDef*> ColumnFields(const DetailFields& fields)
{
    std::vector<const DetailFieldDef*> columns;
    for (int i = 0; i < fields.GetCount(); ++i)
        if (fields.GetAt(i).Scope == DetailScopeCommon)
            columns.push_back(&fields.GetAt(i));
    return columns;
}

bool ReadExtraValue(sql::Result& row, const DetailFields& fields, CObjectID& field, oleauto::Variant& value)
{
    field = Column(row, 0).ToQString();
    if (!fields.ContainsId(field) || fields.GetById(field).Scope == DetailScopeCommon)
        return false;
    // The value is the first of the value columns that is not NULL.
    for (int column = 1; column < 6; ++column) {
        const sql::Value stored = Column(row, column);
        if (!stored.IsNull()) {
            value = stored.ToVariant();
            return value.vt() != VT_EMPTY;
        }
    }
    return false;
}

void AddExtraValues(sql::Result& rows, const DetailFields& fields, DetailValues& values)
{
    CObjectID field;
    oleauto::Variant value;
    while (rows.Next())
        if (ReadExtraValue(rows, fields, field, value))
            values.SetValue(field, value);
}
