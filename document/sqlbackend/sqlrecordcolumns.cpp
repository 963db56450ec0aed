#include "document/sqlbackend/sqlrecordcolumns.h"

#include "document/details/detailvalue.h"

namespace {

// The value of an extras row: the first of its value columns that is not NULL.
oleauto::Variant ExtraValue(sql::Result& result, int first, std::uint32_t fieldType)
{
    for (int column = first; column < first + 5; ++column) {
        const sql::Value value = SqlColumn(result, column);
        if (!value.IsNull())
            return DetailValueOfType(value, fieldType);
    }
    return oleauto::Variant();
}

} // namespace

oleauto::Variant DetailValueOfType(const sql::Value& value, std::uint32_t fieldType)
{
    oleauto::Variant read = value.ToVariant();
    return fieldType == DetailFieldYesNo ? ConvertDetailValue(read, DetailFieldYesNo) : read;
}

sql::Value SqlIdValue(const CObjectID& id)
{
    return sql::Value::FromStringOrNull(id);
}

sql::Value SqlColumn(sql::Result& result, int index)
{
    sql::Value value;
    result.GetColumn(index, &value);
    return value;
}

std::vector<const DetailFieldDef*> DetailColumnFields(const DetailFields& fields)
{
    std::vector<const DetailFieldDef*> columns;
    for (int i = 0; i < fields.GetCount(); ++i)
        if (fields.GetAt(i).Scope == DetailScopeCommon)
            columns.push_back(&fields.GetAt(i));
    return columns;
}

std::string DetailColumnList(const sql::Server& server, const char* prefix,
                             const std::vector<const DetailFieldDef*>& columns)
{
    std::string text;
    for (const DetailFieldDef* field : columns)
        text += prefix + server.QuoteIdentifier(field->Name) + ",";
    return text;
}

void ReadDetailColumns(sql::Result& row, const std::vector<const DetailFieldDef*>& columns, DetailValues& values)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const sql::Value value = SqlColumn(row, static_cast<int>(i));
        if (!value.IsNull())
            values.SetValue(columns[i]->Id, DetailValueOfType(value, columns[i]->Type));
    }
}

bool ReadExtraValue(sql::Result& row, const DetailFields& fields, CObjectID& field, oleauto::Variant& value)
{
    field = SqlColumn(row, 0).ToQString();
    if (!fields.ContainsId(field))
        return false;
    const DetailFieldDef& definition = fields.GetById(field);
    if (definition.Scope == DetailScopeCommon)
        return false;
    value = ExtraValue(row, 1, definition.Type);
    return value.vt() != VT_EMPTY;
}

void AddExtraValues(sql::Result& rows, const DetailFields& fields, DetailValues& values)
{
    CObjectID field;
    oleauto::Variant value;
    while (rows.Next())
        if (ReadExtraValue(rows, fields, field, value))
            values.SetValue(field, value);
}

std::string JobExtrasStatement(const std::string& extrasTable, const std::string& ownerTable, const std::string& key)
{
    return "SELECT e.FieldID,e.TextValue,e.IntegerValue,e.FloatValue,e.DateValue,e.BlobValue," + key + " FROM "
           + extrasTable + " e JOIN " + ownerTable + " USING (" + key + ") WHERE " + ownerTable + ".JobID=?";
}
