#pragma once

#include "document/images/documentimagecache.h"
#include "document/images/imagebackend.h"
#include "document/images/imagerecord.h"
#include "document/sql/sqlserver.h"
#include "foundation/archive/objectid.h"
#include "foundation/archive/objectidmap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

// The ids of one image set in number order, with each id's 0-based position. Read from the
// job database when stale (a new list is); the back end keeps it in step afterwards.
struct SqlImageIdList {
    std::vector<CObjectID> Ids;
    std::map<CObjectID, std::int32_t> IndexOf;
    bool Stale = true;

    // Nothing when the id is listed already; otherwise the ids from the position on move up.
    void Insert(std::int32_t position, const CObjectID& id);
    void Append(const CObjectID& id);
    // The ids after it move down; nothing for an id not listed.
    void Remove(const CObjectID& id);
    void Clear();
};

// What the SQL back end keeps of the open job's images, read on first use and dropped with the
// other entity caches.
struct SqlImageCache {
    std::map<std::int32_t, SqlImageIdList> Lists;
    // Image id to its set (0: no image), and the ids whose set was read, by set.
    ObjectIdMap<std::int32_t> Types;
    std::map<std::int32_t, std::set<CObjectID>> TypedIds;
    // Hashed rather than ordered: a job's records are all read at once, tens of thousands
    // of them, and every question about an image looks its record up.
    ObjectIdNodeMap<ImageRecord> Records;
    // Every record of the job has been read in one go; a record forgotten since is read alone.
    bool AllRecordsRead = false;
    // Prepared query for one image record; its SQL varies with the image detail fields this
    // job defines.
    std::unique_ptr<sql::PreparedStmt> Loader;
    // The processed bitmaps of the job's images.
    DocumentImageCache Bitmaps{32};

    // Forgets the image's record, set, place in its set's list and processed bitmaps.
    void Forget(const CObjectID& id);
};

