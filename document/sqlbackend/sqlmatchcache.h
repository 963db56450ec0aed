#pragma once

#include "document/sqlbackend/sqlsubjectcache.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/matchrecord.h"

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

// The images matched with the targets of one kind (subjects, families or folders): each
// target's image ids, and the same ids in image-number order, sorted on first request and
// dropped when a match of that target changes. Hashed, as a job's thousands of images are
// looked up one by one.
struct SqlMatchTargets {
    std::unordered_map<CObjectID, std::set<CObjectID>, ObjectIdTextHash> Members;
    std::unordered_map<CObjectID, std::vector<CObjectID>, ObjectIdTextHash> SortedLists;

    void Add(const CObjectID& target, const CObjectID& image);
    void Remove(const CObjectID& target, const CObjectID& image);
};

// What the SQL back end keeps of the open job's matches: one record per image, read with one
// query on first use and written through on every change, and the images of each target.
struct SqlMatchCache {
    std::unordered_map<CObjectID, MatchRecord, ObjectIdTextHash> ByImage;
    SqlMatchTargets Subjects;
    SqlMatchTargets Families;
    SqlMatchTargets Folders;
    // Until a load has run to its end.
    bool NeedsLoad = true;

    // The targets of the kind: subjects (2), families (4) or folders (1); none for the kinds
    // without an object (unmatched, free text).
    SqlMatchTargets* TargetsOf(std::int32_t kind);
};
