#pragma once

#include "document/details/folderdata.h"
#include "document/sql/sqlserver.h"
#include "document/sqlbackend/sqlidindexes.h"
#include "foundation/archive/objectid.h"

#include <map>
#include <memory>

// Cached folder data of the open SQL job. Every part is loaded lazily, the first time it is
// asked for, and the back end's own writes update it so it never has to be re-read.
struct SqlFolderCache {
    SortedIdList Ids;
    // The folders' records; an id without a row has a record holding only its id.
    std::map<CObjectID, CFolderData> Records;
    // Every folder of the job has been read in one go: records, parents, children, tags and
    // first group pages. What was forgotten since, or belongs to another job, is read alone.
    bool AllRead = false;
    // The record statement, built over the folder fields as they were when first used.
    std::unique_ptr<sql::PreparedStmt> Loader;
    // Folder to parent (empty for a root folder).
    IdOwnerIndex Parents;
    // Parent (empty for the root) to its children.
    IdRelationIndex Children;
    TagSetIndex Tags;
};
