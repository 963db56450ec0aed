#pragma once

#include "document/details/detailsfields.h"
#include "document/sql/sqlserver.h"
#include "document/sql/sqlvalue.h"
#include "document/sqlbackend/detailvaluesbystorage.h"
#include "document/sqlbackend/sqlconnection.h"
#include "oleauto/variantvalue.h"

#include <QString>

#include <set>

// Where a level's detail values go in SQL. Fields every object of the level has are columns
// of the details table, one row per object; any other field gets its own row in the extras
// table, with the value written to the column that matches the field's type.
struct SqlDetailTables {
    const char* details;
    const char* extras;
    // Null for a level without tags.
    const char* tags;
    // The column naming the object in both tables.
    const char* owner;
};

inline constexpr SqlDetailTables kJobDetailTables{"JobDetails", "JobExtras", "JobTags", "JobID"};
inline constexpr SqlDetailTables kFolderDetailTables{"FolderDetails", "FolderExtras", "FolderTags",
                                                    "FolderID"};
inline constexpr SqlDetailTables kSubjectDetailTables{"SubjectDetails", "SubjectExtras", nullptr, "SubjectID"};
inline constexpr SqlDetailTables kFamilyDetailTables{"FamilyDetails", "FamilyExtras", "FamilyTags", "FamilyID"};
inline constexpr SqlDetailTables kImageDetailTables{"ImageDetails", "ImageExtras", nullptr, "ImageID"};

// Binds the value to the one of the extras table's five value columns (parameters 2 to 6,
// after the owner and the field) that the field's type selects, NULL to the other four.
void BindExtrasValue(sql::PreparedStmt& statement, const DetailFieldDef& field, const oleauto::Variant& value);
// Stores one value of the field: its column, or its extras row (an empty value deletes the
// row). A date is stored in its date form, whatever form it was given in.
void WriteDetailValue(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
                      const DetailFieldDef& field, const oleauto::Variant& value);
// Stores the values of every column field of the split in one statement, a field without a
// value as NULL; nothing when the split has no column field.
void WriteDetailColumns(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
                        const DetailValuesByStorage& split);
// Stores all of the object's values: the columns in one upsert, then each extra field whose
// value differs from the one it had before, all in one transaction when the split has extra
// fields (a failure rolls it back and passes on). Returns how many extra fields changed.
int WriteAllDetails(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
                    const DetailValuesByStorage& split, const DetailValues& before);
// Replaces the object's rows of the tags table by the tags; the caller runs it in a
// transaction, since it takes several statements.
void WriteTags(SqlConnection& connection, const SqlDetailTables& tables, const sql::Value& owner,
               const std::set<QString>& tags);
