#pragma once

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/sql/sqlserver.h"
#include "document/sql/sqlvalue.h"
#include "foundation/archive/objectid.h"
#include "oleauto/variantvalue.h"

#include <cstdint>
#include <string>
#include <vector>

// Reading the records of the job's objects: a level's common fields are columns of its
// details table, every other field a row of its extras table (FieldID, then one value column
// per kind of value).

// An object id as bound: NULL for the empty id.
sql::Value SqlIdValue(const CObjectID& id);
// The row's column; NULL past the row's end.
sql::Value SqlColumn(sql::Result& result, int index);

// A stored value of a field of the type, in the form the cache and a job file keep it: a
// yes/no value, which the integer columns hold, as VT_BOOL; any other value as read.
oleauto::Variant DetailValueOfType(const sql::Value& value, std::uint32_t fieldType);
// The fields of the list that are columns of the level's details table, in list order.
std::vector<const DetailFieldDef*> DetailColumnFields(const DetailFields& fields);
// The columns of the fields as a select list: each quoted name after the prefix ("Table."),
// each followed by a comma.
std::string DetailColumnList(const sql::Server& server, const char* prefix,
                             const std::vector<const DetailFieldDef*>& columns);
// The values of the first columns of the row, one per field, NULL ones left out.
void ReadDetailColumns(sql::Result& row, const std::vector<const DetailFieldDef*>& columns, DetailValues& values);
// Reads the current extras row (FieldID, then the value columns): true when the field is one
// of the list's fields that are not columns and the row holds a value.
bool ReadExtraValue(sql::Result& row, const DetailFields& fields, CObjectID& field, oleauto::Variant& value);
// Adds the values of the extras rows (FieldID, then the value columns) of the fields in the
// list that are not columns of the details table.
void AddExtraValues(sql::Result& rows, const DetailFields& fields, DetailValues& values);

// The extras of every object of the job at one level: FieldID and the value columns as the
// extras rows hold them, then the object's id. One parameter, the job id.
std::string JobExtrasStatement(const std::string& extrasTable, const std::string& ownerTable, const std::string& key);
// Adds each row of that statement to the record of its object, when the records hold one.
template <class Records>
void AddJobExtraValues(sql::Result& rows, const DetailFields& fields, Records& records)
{
    constexpr int kOwnerColumn = 6;
    CObjectID field;
    oleauto::Variant value;
    while (rows.Next()) {
        const auto record = records.find(CObjectID(SqlColumn(rows, kOwnerColumn).ToQString()));
        if (record != records.end() && ReadExtraValue(rows, fields, field, value))
            record->second.Details.SetValue(field, value);
    }
}
