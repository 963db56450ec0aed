#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/archive/objectidmap.h"
#include "foundation/text/numberfirstorder.h"

#include <QString>

#include <map>
#include <set>

// Pose texts in the order they are listed: numbers first by value, then the others without
// regard to case; texts that compare equal are one pose.
using PoseSet = std::set<QString, NumberFirstLess>;

// The poses that one kind of owner (subjects, families or folders) holds in the job.
struct SqlPoseList {
    PoseSet Poses;
    bool Stale = true;
};

// The SQL back end's knowledge of the images' links and poses, each entry read on first use
// and kept until a change through the back end replaces or drops it.
struct SqlImageLinkCache {
    // Image id to the id of its mask or background; empty for none.
    ObjectIdMap<QString> Masks;
    ObjectIdMap<QString> Backgrounds;
    std::map<CObjectID, PoseSet> Poses;
    SqlPoseList SubjectPoses;
    SqlPoseList FamilyPoses;
    SqlPoseList FolderPoses;
};
