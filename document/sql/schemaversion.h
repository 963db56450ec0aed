#pragma once

#include "document/sql/sqlserver.h"

#include <QString>

// Results of CheckSchemaVersion.
enum SchemaCheck : int {
    SchemaUnreadable = -1,      // the levels could not be read
    SchemaFits = 0,
    SchemaOlderThanProgram = 1, // the database must be upgraded
    ProgramOlderThanSchema = 2, // the database no longer accepts this program
};

// Compares the program's schema level (string 102) with the levels the job database keeps
// in its Settings rows 'SchemaVersion' and 'SchemaCompatibility' (a missing row counts as
// 0). Changes nothing in the database and throws nothing.
int CheckSchemaVersion(sql::Server& connection);

// What to tell the user for a result other than SchemaFits (empty for that).
QString SchemaVersionMessage(int result);
