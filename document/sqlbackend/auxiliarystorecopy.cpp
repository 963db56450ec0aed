#include "document/sqlbackend/auxiliarystorecopy.h"

#include "document/sql/auxiliarystore.h"

#include <string>

namespace {

// One table of bitmaps, written against the file's column names; the MySQL store rewrites
// them.
struct BitmapTable {
    const char* name;
    const char* idColumn;
    const char* columns; // the id column first
    int columnCount;
    // The job's ids of the table in a MySQL store.
    std::vector<std::int32_t> AuxiliaryJobObjects::*ids;
};

constexpr BitmapTable kBitmapTables[] = {
    {"Images", "ExtImageID", "ExtImageID,Filename,Size,Quality,Image", 5, &AuxiliaryJobObjects::images},
    {"Backgrounds", "ExtBackgroundID", "ExtBackgroundID,Filename,Image", 3, &AuxiliaryJobObjects::backgrounds},
    {"Masks", "ExtMaskID", "ExtMaskID,Filename,Image", 3, &AuxiliaryJobObjects::masks},
    {"Graphics", "ExtGraphicID", "ExtGraphicID,Filename,Bitmap,Vector,Mask", 5, &AuxiliaryJobObjects::graphics},
};

void CopyRows(sql::Result& rows, sql::PreparedStmt& insert, int columnCount)
{
    while (rows.Next()) {
        for (int column = 0; column < columnCount; ++column) {
            sql::Value value;
            const bool present = rows.GetColumn(column, &value);
            insert.BindValue(column, value, present);
        }
        insert.Execute();
    }
}

void CopyTable(const BitmapTable& table, AuxiliaryStore& source, AuxiliaryStore& target,
               const AuxiliaryJobObjects& objects)
{
    const std::string select = std::string("SELECT ") + table.columns + " FROM " + table.name;
    std::string values = "?";
    for (int column = 1; column < table.columnCount; ++column)
        values += ",?";
    const auto insert = target.Prepare(std::string("REPLACE INTO ") + table.name + " (" + table.columns + ") VALUES("
                                       + values + ")");
    if (source.IsFile()) {
        const auto rows = source.Prepare(select)->Execute();
        CopyRows(*rows, *insert, table.columnCount);
        return;
    }
    const auto selectOne = source.Prepare(select + " WHERE " + table.idColumn + "=?");
    for (const std::int32_t id : objects.*table.ids) {
        selectOne->BindValue(0, sql::Value::FromInt32(id));
        const auto rows = selectOne->Execute();
        CopyRows(*rows, *insert, table.columnCount);
    }
}

} // namespace

void CopyAuxiliaryBitmaps(AuxiliaryStore& source, AuxiliaryStore& target, const AuxiliaryJobObjects& objects)
{
    for (const BitmapTable& table : kBitmapTables)
        CopyTable(table, source, target, objects);
}
