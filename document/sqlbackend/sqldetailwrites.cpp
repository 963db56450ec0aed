/*
 * Builds and runs the upserts that store an object's detail values, in the details table for
 * columns and in the extras table for rows of one field each. The functions do not look at the
 * field's scope, so the caller must choose between WriteDetailExtra and WriteDetailColumn. Each
 * value goes through StoredDetailForm and then DetailColumnValue, in that order, because the first
 * may change the variant type that the second reads.
 */
#include "document/sqlbackend/sqldetailwrites.h"

#include "document/details/detailsfields.h"
#include "document/details/detailvalue.h"
#include "document/sqlbackend/detailvaluesbystorage.h"
#include "document/sqlbackend/sqlconnection.h"

#include <string>

namespace {

// The extras column of a field type's values, counted from the first statement parameter.
int ExtrasValueColumn(std::uint32_t type)
{
    // Positions count from 0, with the owner at 0 and the field id at 1. Position 6, BlobValue, is
    // not returned for any type.
    enum { kText = 2, kInteger = 3, kFloat = 4, kDate = 5 };
    switch (type) {
    case DetailFieldInteger:
    case DetailFieldYesNo:
        return kInteger;
    case DetailFieldReal:
        return kFloat;
    case DetailFieldDate:
        return kDate;
    default:
        return kText;
    }
}

} // namespace

// Only date fields are converted; a value of another type keeps the variant type it came with.
oleauto::Variant StoredDetailForm(const DetailFieldDef& field, const oleauto::Variant& value)
{
    return field.Type == DetailFieldDate ? ConvertDetailValue(value, DetailFieldDate) : value;
}

// Empty and null variants both become SQL NULL, so a column does not tell them apart.
sql::Value DetailColumnValue(const oleauto::Variant& value)
{
    return value.vt() == VT_EMPTY || value.vt() == VT_NULL ? sql::Value() : sql::Value::FromVariant(value.get());
}

void WriteDetailExtra(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
                      const DetailFieldDef& field, const oleauto::Variant& value)
{
    const oleauto::Variant stored = StoredDetailForm(field, value);
    const std::string extras = tables.extras;
    const std::string id = tables.idColumn;
    // Decided after the conversion. A VT_NULL value does not delete: it is upserted as a row with
    // NULL in every value column.
    if (stored.vt() == VT_EMPTY) {
        const auto remove = connection.Prepare("DELETE FROM " + extras + " WHERE " + id + "=? AND FieldID=?", 2);
        remove->BindValue(0, owner);
        remove->BindValue(1, sql::Value::FromString(field.Id));
        remove->Execute();
        return;
    }
    // The cache expands "?:7" to seven placeholders: owner, field id and five value columns. The
    // count passed must agree with it.
    const auto insert = connection.Prepare(
        "INSERT INTO " + extras + " (" + id
            + ",FieldID,TextValue,IntegerValue,FloatValue,DateValue,BlobValue) VALUES "
              "(?:7) ON DUPLICATE KEY UPDATE TextValue=VALUES(TextValue),IntegerValue=VALUES(IntegerValue),"
              "FloatValue=VALUES(FloatValue),DateValue=VALUES(DateValue),BlobValue=VALUES(BlobValue)",
        7);
    insert->BindValue(0, owner);
    insert->BindValue(1, sql::Value::FromString(field.Id));
    const int column = ExtrasValueColumn(field.Type);
    // A real field gets its value at 4 and NULL at 2, 3, 5 and 6, which also clears what an
    // earlier type left in another column.
    for (int index = 2; index < 7; ++index)
        insert->BindValue(index, index == column ? DetailColumnValue(stored) : sql::Value());
    insert->Execute();
}

// Creates the object's row if it has none; otherwise the update part touches this column alone.
// Clearing a value writes NULL and does not delete the row.
void WriteDetailColumn(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
                       const DetailFieldDef& field, const oleauto::Variant& value)
{
    // The text names the column, so a renamed field gets a statement of its own.
    const std::string name = connection.Server()->QuoteIdentifier(field.Name);
    const auto update = connection.Prepare(std::string("INSERT INTO ") + tables.details + " SET " + tables.idColumn
                                               + "=?," + name + "=? ON DUPLICATE KEY UPDATE " + name + "=VALUES("
                                               + name + ")",
                                           2);
    update->BindValue(0, owner);
    update->BindValue(1, DetailColumnValue(StoredDetailForm(field, value)));
    update->Execute();
}

void WriteDetailColumns(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
                        const DetailValuesByStorage& split)
{
    // With no columns the update list would be empty and the SQL invalid; no details row is
    // created in this case.
    if (split.GetColumnCount() == 0)
        return;
    // The text lists the level's columns, so a changed level gets a statement of its own.
    std::string assignments;
    std::string updates;
    // Both lists are built in the split's order, which the binding below repeats with the owner
    // first: three columns make four parameters, column 0 at position 1.
    for (int i = 0; i < split.GetColumnCount(); ++i) {
        const std::string name = connection.Server()->QuoteIdentifier(split.GetColumnField(i).Name);
        assignments += "," + name + "=?";
        updates += (i ? "," : "") + name + "=VALUES(" + name + ")";
    }
    const auto statement = connection.Prepare(std::string("INSERT INTO ") + tables.details + " SET " + tables.idColumn
                                                  + "=?" + assignments + " ON DUPLICATE KEY UPDATE " + updates,
                                              split.GetColumnCount() + 1);
    statement->BindValue(0, owner);
    for (int i = 0; i < split.GetColumnCount(); ++i)
        statement->BindValue(i + 1, DetailColumnValue(StoredDetailForm(split.GetColumnField(i), split.GetColumnValue(i))));
    statement->Execute();
}
