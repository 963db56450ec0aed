#pragma once

#include "document/detailfieldset.h"
#include "document/details/detailsvalues.h"
#include "document/sqlbackend/sqlidindexes.h"
#include "document/sqlbackend/sqlsubjectcache.h"
#include "document/sql/sqlserver.h"
#include "document/sqlbackend/sqlfoldercache.h"
#include "document/sqlbackend/sqlgroupcache.h"
#include "document/sqlbackend/sqlimagecache.h"
#include "foundation/graphics/graphic.h"
#include "foundation/graphics/graphicscache.h"
#include "foundation/archive/objectid.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <set>

// What the SQL back end's entity operations read of one family; a record
// of an id without a row has only empty texts and values.
struct SqlObjectRecord {
    QString Key;
    QString Name;
    DetailValues Details;
};

// How one kind's record is read: "SELECT ", each column field prefixed by the details table,
// then the tail with its key and name columns; then the extras rows of the id.
struct SqlRecordQuery {
    const char* detailsTable;
    const char* tail;
    int keyColumn;  // counted from the first column after the field columns
    int nameColumn; // -1: the kind has no name of its own
    const char* extras;
};

// The cached records of one kind, with the kept record statement and the kind's id list.
struct SqlObjectCache {
    std::map<CObjectID, SqlObjectRecord> Records;
    std::unique_ptr<sql::PreparedStmt> Loader;
    std::set<CObjectID> Ids;
    bool IdsStale = true;
};

// What the SQL back end keeps of the open job's details and entities, read on first use.
struct SqlEntityCache {
    // The job the cache was filled for; another job open empties it.
    std::int32_t JobId = 0;

    DetailFieldSet FieldSet;
    bool FieldSetStale = true;
    DetailValues JobValues;
    std::set<QString> JobTags;
    bool JobDetailsStale = true;

    SqlFolderCache Folders;
    SqlObjectCache Families;
    SqlSubjectCache Subjects;
    // The unique-key values of the subjects (kind 2) and families (kind 4).
    UniqueValueIndex UniqueValues;

    SqlImageCache Images;

    std::set<CObjectID> GraphicKeys;
    bool GraphicKeysStale = true;
    std::map<CObjectID, CGraphicEntry> GraphicRecords;
    CGraphicsCache Graphics[2] = {CGraphicsCache(16), CGraphicsCache(16)};

    SqlGroupCache Groups;
};
