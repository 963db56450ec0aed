#pragma once

#include "document/detailfieldset.h"
#include "document/heightsettings.h"
#include "document/details/detailsvalues.h"
#include "document/sqlbackend/sqlidindexes.h"
#include "document/sqlbackend/sqlsubjectcache.h"
#include "document/sql/sqlserver.h"
#include "document/sqlbackend/sqlfamilycache.h"
#include "document/sqlbackend/sqlfoldercache.h"
#include "document/sqlbackend/sqlgroupcache.h"
#include "document/sqlbackend/sqlimagecache.h"
#include "document/sqlbackend/sqlimagelinkcache.h"
#include "document/sqlbackend/sqlmatchcache.h"
#include "foundation/graphics/graphic.h"
#include "foundation/graphics/graphicscache.h"
#include "foundation/archive/objectid.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <set>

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
    SqlFamilyCache Families;
    SqlSubjectCache Subjects;
    // The unique-key values of the subjects (kind 2) and families (kind 4).
    UniqueValueIndex UniqueValues;

    SqlImageCache Images;
    SqlImageLinkCache ImageLinks;

    SqlMatchCache Matches;

    std::set<CObjectID> GraphicKeys;
    bool GraphicKeysStale = true;
    // The GraphicID of each key, as text.
    std::map<CObjectID, QString> GraphicIds;
    bool GraphicIdsStale = true;
    std::map<CObjectID, CGraphicEntry> GraphicRecords;
    CGraphicsCache Graphics[2] = {CGraphicsCache(16), CGraphicsCache(16)};

    SqlGroupCache Groups;

    HeightSettings Heights;
    bool HeightsStale = true;
};
