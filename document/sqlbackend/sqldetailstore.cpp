/*
 * Writes detail values and tags as upserts, choosing the table by the field's scope: a common
 * field is a column of the details table, any other field a row of the extras table.
 * WriteAllDetails sends the columns through WriteDetailColumns and then the changed extras one at
 * a time through WriteDetailValue, which binds them with BindExtrasValue. Dates pass through
 * StoredForm before they are bound, and ColumnValue turns empty and null variants into SQL NULL.
 */
#include "document/sqlbackend/sqldetailstore.h"

#include "document/details/detailvalue.h"
#include "document/sql/sqltransaction.h"
#include "shell/controls/gridcellvalue.h"

#include <optional>
#include <string>

namespace {

// The extras table's column of a field type's values, counted with the owner (0) and the
// field (1) first.
int ExtrasValueColumn(std::uint32_t type)
{
    // The numbers are zero-based parameter positions in the extras INSERT. No type selects
    // position 6, BlobValue, and a type not listed below is stored as text.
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

oleauto::Variant StoredForm(const DetailFieldDef& field, const oleauto::Variant& value)
{
    return field.Type == DetailFieldDate ? ConvertDetailValue(value, DetailFieldDate) : value;
}

sql::Value ColumnValue(const oleauto::Variant& value)
{
    return value.vt() == VT_EMPTY || value.vt() == VT_NULL ? sql::Value() : sql::Value::FromVariant(value.get());
}

} // namespace

void BindExtrasValue(sql::PreparedStmt& statement, const DetailFieldDef& field, const oleauto::Variant& value)
{
    const oleauto::Variant stored = StoredForm(field, value);
    const int column = ExtrasValueColumn(field.Type);
    // All five positions are bound because the upsert copies all five columns: if the field's type
    // has changed, the value left in the old column is cleared. For an integer field, 3 gets the
    // value and 2, 4, 5 and 6 get NULL.
    for (int index = 2; index < 7; ++index)
        statement.BindValue(index, index == column ? ColumnValue(stored) : sql::Value());
}

void WriteDetailValue(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
                      const DetailFieldDef& field, const oleauto::Variant& value)
{
    const std::string owned = tables.owner;
    const oleauto::Variant stored = StoredForm(field, value);
    if (field.Scope != DetailScopeCommon) {
        // The test looks at the converted value. Only VT_EMPTY deletes the row; VT_NULL goes on to
        // the upsert and leaves a row whose value columns are all NULL.
        if (stored.vt() == VT_EMPTY) {
            const auto remove = connection.Prepare(
                std::string("DELETE FROM ") + tables.extras + " WHERE " + owned + "=? AND FieldID=?", 2);
            remove->BindValue(0, owner);
            remove->BindValue(1, sql::Value::FromString(field.Id));
            remove->Execute();
        } else {
            // The value goes to the column of its type; the others are emptied.
            const auto insert = connection.Prepare(
                std::string("INSERT INTO ") + tables.extras + " (" + owned
                    + ",FieldID,TextValue,IntegerValue,FloatValue,DateValue,BlobValue) VALUES "
                      "(?:7) ON DUPLICATE KEY UPDATE TextValue=VALUES(TextValue),IntegerValue=VALUES(IntegerValue),"
                      "FloatValue=VALUES(FloatValue),DateValue=VALUES(DateValue),BlobValue=VALUES(BlobValue)",
                7);
            insert->BindValue(0, owner);
            insert->BindValue(1, sql::Value::FromString(field.Id));
            BindExtrasValue(*insert, field, stored);
            insert->Execute();
        }
        return;
    }
    // The text names the column, so a renamed field gets a statement of its own.
    const std::string name = connection.Server()->QuoteIdentifier(field.Name);
    const auto update = connection.Prepare(std::string("INSERT INTO ") + tables.details + " SET " + owned + "=?,"
                                               + name + "=? ON DUPLICATE KEY UPDATE " + name + "=VALUES(" + name + ")",
                                           2);
    update->BindValue(0, owner);
    // An empty value becomes NULL here and the row stays, since its other columns hold the values
    // of other fields.
    update->BindValue(1, ColumnValue(stored));
    update->Execute();
}

void WriteDetailColumns(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
                        const DetailValuesByStorage& split)
{
    if (split.GetColumnCount() == 0)
        return;
    // The text lists the level's columns, so a changed level gets a statement of its own.
    std::string assignments;
    std::string updates;
    // The assignments follow the owner, so each starts with a comma; the updates open their list,
    // so the first has none. Columns A and B give "SET FolderID=?,A=?,B=?" and
    // "A=VALUES(A),B=VALUES(B)" apart from the quoting, with three parameters.
    for (int i = 0; i < split.GetColumnCount(); ++i) {
        const std::string name = connection.Server()->QuoteIdentifier(split.GetColumnField(i).Name);
        assignments += "," + name + "=?";
        updates += (i ? "," : "") + name + "=VALUES(" + name + ")";
    }
    const auto statement = connection.Prepare(std::string("INSERT INTO ") + tables.details + " SET " + tables.owner
                                                  + "=?" + assignments + " ON DUPLICATE KEY UPDATE " + updates,
                                              split.GetColumnCount() + 1);
    statement->BindValue(0, owner);
    // Column i is bound at i + 1 because the owner holds 0; the order must be the one in which the
    // loop above wrote the names.
    for (int i = 0; i < split.GetColumnCount(); ++i)
        statement->BindValue(i + 1, ColumnValue(StoredForm(split.GetColumnField(i), split.GetColumnValue(i))));
    statement->Execute();
}

int WriteAllDetails(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
                    const DetailValuesByStorage& split, const DetailValues& before)
{
    // The extras rows are written one by one: together they stand or fall.
    std::optional<sql::Transaction> transaction;
    // Without extras only the column upsert runs, a single statement that needs no transaction. If
    // a write throws, the transaction is destroyed uncommitted.
    if (split.GetExtraCount() > 0)
        transaction.emplace(*connection.Server());
    WriteDetailColumns(connection, tables, owner, split);
    int changed = 0;
    for (int i = 0; i < split.GetExtraCount(); ++i) {
        const DetailFieldDef& field = split.GetExtraField(i);
        // Only extras are compared with their former values, so an unchanged one costs no
        // statement. The columns are written regardless and do not enter the returned count.
        if (SameValue(before.GetValue(field.Id), split.GetExtraValue(i)))
            continue;
        WriteDetailValue(connection, tables, owner, field, split.GetExtraValue(i));
        ++changed;
    }
    if (transaction)
        transaction->Commit();
    return changed;
}

void WriteTags(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
               const std::set<QString>& tags)
{
    const std::string table = tables.tags;
    const std::string owned = tables.owner;
    // An empty NOT IN list is not valid MySQL, so removing every tag has a statement of its own.
    if (tags.empty()) {
        const auto remove = connection.Prepare("DELETE FROM " + table + " WHERE " + owned + "=?", 1);
        remove->BindValue(0, owner);
        remove->Execute();
        return;
    }
    const auto insert = connection.Prepare(
        "INSERT INTO " + table + " (" + owned + ",Tag) VALUES (?,?) ON DUPLICATE KEY UPDATE Tag=VALUES(Tag)", 2);
    std::string kept;
    // Tags go in before the others are deleted, so a tag that stays is not removed in between. For
    // two tags, two upserts run, kept becomes "?,?" and the DELETE takes three parameters with the
    // owner.
    for (const QString& tag : tags) {
        insert->BindValue(0, owner);
        insert->BindValue(1, sql::Value::FromString(tag));
        insert->Execute();
        kept += kept.empty() ? "?" : ",?";
    }
    // The tags are parameters; the text depends only on how many there are.
    const auto remove = connection.Server()->Prepare(
        "DELETE FROM " + table + " WHERE " + owned + "=? AND Tag NOT IN (" + kept + ")", static_cast<int>(tags.size()) + 1);
    remove->BindValue(0, owner);
    int index = 1;
    for (const QString& tag : tags)
        remove->BindValue(index++, sql::Value::FromString(tag));
    remove->Execute();
}
