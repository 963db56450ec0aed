#pragma once

#include "document/groups/group.h"
#include "document/sqlbackend/sqlidindexes.h"
#include "foundation/archive/objectid.h"

#include <map>

// What the SQL back end keeps of the open job's group pages. Each part fills on its first use
// and is kept in step by the back end's own writes.
struct SqlGroupCache {
    SortedIdList Ids;
    // The loaded pages; a page the database does not hold loads as an empty record.
    std::map<CObjectID, CGroup> Records;
    // Page to folder and folder to page; an empty answer is kept as well.
    IdOwnerIndex PageFolders;
    IdOwnerIndex FolderPages;
    // Image to the pages that hold it, for the images asked about.
    IdRelationIndex ImagePages;

    // A removed folder has no page any more, and its pages no folder: both sides are read
    // again on their next question.
    void ForgetFolder(const CObjectID& folder);
};
