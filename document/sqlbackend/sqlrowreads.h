#pragma once

#include "document/sql/sqlserver.h"
#include "document/sql/sqlvalue.h"
#include "foundation/archive/objectid.h"
#include "oleauto/variantvalue.h"

#include <vector>

class DetailFields;
class DetailValues;
struct DetailFieldDef;

// Reading the entity rows of the job database.

// An object id as a statement parameter; the empty id is NULL.
sql::Value IdValue(const CObjectID& id);

// The column of the current row.
sql::Value Column(sql::Result& result, int index);

// The fields of the list that are columns of the level's details table, in list order.
std::vector<const DetailFieldDef*> ColumnFields(const DetailFields& fields);

// Reads the current extras row (FieldID, then the five value columns): true when the field
// is one of the list's extra fields (not a column) and the row holds a value.
bool ReadExtraValue(sql::Result& row, const DetailFields& fields, CObjectID& field, oleauto::Variant& value);

// Adds the values of every extras row of the result that ReadExtraValue takes.
void AddExtraValues(sql::Result& rows, const DetailFields& fields, DetailValues& values);
