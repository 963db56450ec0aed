#pragma once

#include "document/details/details.h"
#include "document/details/detailsvalues.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/createdstamp.h"

#include <QString>

#include <cstdint>
#include <string>

// A family: subjects of a job who order together. A copy duplicates the strings and the
// creation stamp, while the detail handles stay shared with the original.
struct CFamilyData {
    // Empty until the record has been added to the job.
    CObjectID FamilyID;
    // A new record has no stamp yet: adding it stamps it with now and the current user.
    CreatedStamp Created;
    // The global id, given by the database or derived from the id on first use.
    std::string FamilyGID;
    QString FamilyKey;
    QString Label;
    QString Name;
    // The tags joined by TAB characters, as the job file keeps them.
    QString TagsText;
    DetailValues Details;
    // Further details with a field list of their own (job files only).
    CDetails OtherDetails;
    std::uint8_t Flags = 0;
};

// A set that gathers families. The job file alone keeps the further text and the number.
struct CFamilySetInfo {
    CObjectID FamilySetID;
    QString FamilySetKey;
    QString Name;
    QString Extra;
    std::int32_t Number = 0;
};

// Per-member data a family holds for one subject. Responsible is set on no more than one
// member per family.
struct CFamilyMember {
    QString SortOrder;
    bool Responsible = false;

    bool operator==(const CFamilyMember& other) const = default;
};

// The record's 22-character global id: the one it holds, else the one derived from its id
// (MakeObjectGid), which is then kept in the record; empty for a record without either.
const std::string& GetObjectGid(CFamilyData& record);
