#pragma once

#include "document/sql/sqlvalue.h"
#include "oleauto/variantvalue.h"

class DetailValuesByStorage;
class SqlConnection;
struct DetailFieldDef;

// Where one level keeps its detail values: the details table, with one row per object and a
// column per common field, and the extras table with one row per object and other field.
struct SqlDetailTables {
    const char* details;
    const char* extras;
    const char* idColumn;
};

// A date is stored in its date form, whatever form it was given in.
oleauto::Variant StoredDetailForm(const DetailFieldDef& field, const oleauto::Variant& value);

// An empty value is written as NULL.
sql::Value DetailColumnValue(const oleauto::Variant& value);

// Upserts the object's extras row of the field, the value in the column of the field's type
// and the other value columns NULL; an empty value deletes the row instead.
void WriteDetailExtra(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
                      const DetailFieldDef& field, const oleauto::Variant& value);

// Upserts the one column of the field in the object's details row.
void WriteDetailColumn(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
                       const DetailFieldDef& field, const oleauto::Variant& value);

// Upserts the object's details row with every column field of the split, a field without
// value as NULL. Nothing is written when the split has no column fields.
void WriteDetailColumns(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
                        const DetailValuesByStorage& split);
