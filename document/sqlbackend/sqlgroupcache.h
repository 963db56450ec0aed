#pragma once

#include "foundation/archive/objectid.h"
#include "groups/records/group.h"

#include <map>
#include <set>

// What the SQL back end keeps of the open job's group pages. Each part fills on its first use
// and is kept in step by the back end's own writes.
struct SqlGroupCache {
    std::set<CObjectID> Ids;
    bool IdsStale = true;
    // The loaded pages; a page the database does not hold loads as an empty record.
    std::map<CObjectID, CGroup> Records;
    // Page to folder and folder to page; an empty page id caches "no page".
    std::map<CObjectID, CObjectID> PageFolders;
    std::map<CObjectID, CObjectID> FolderPages;
    // Image to the pages that hold it, for the images asked about.
    std::map<CObjectID, std::set<CObjectID>> ImagePages;
};
