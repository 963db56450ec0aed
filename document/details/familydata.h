#pragma once

#include "document/details/details.h"
#include "document/details/detailsvalues.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/createdstamp.h"

#include <QString>

#include <cstdint>
#include <string>

// One family of a job: subjects who order together. Copies copy the texts and the stamp and
// share the detail handles.
struct CFamilyData {
    // Empty in a record that is still to be added.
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

// What a family keeps of one member subject; at most one member of a family is responsible.
struct CFamilyMember {
    QString SortOrder;
    bool Responsible = false;

    bool operator==(const CFamilyMember& other) const = default;
};

// The record's 22-character global id: the one it holds, else the one derived from its id
// (MakeObjectGid), which is then kept in the record; empty for a record without either.
const std::string& GetObjectGid(CFamilyData& record);
