#pragma once

#include "document/details/details.h"
#include "document/details/detailsvalues.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/createdstamp.h"

#include <QString>

#include <cstdint>
#include <string>

// A job folder's record, the form both back ends store and return. A copy duplicates the
// strings and the creation stamp; the detail handles stay shared between copies.
struct CFolderData {
    // Not set until the record has been added.
    CObjectID FolderID;
    // A new record has no stamp yet: adding it stamps it with now and the current user.
    CreatedStamp Created;
    // The global id, given by the database or derived from the id on first use.
    std::string FolderGID;
    QString FolderKey;
    QString Name;
    // The tags joined by TAB characters, as the job file keeps them.
    QString TagsText;
    DetailValues Details;
    // Further details with a field list of their own (job files only).
    CDetails OtherDetails;
    std::uint32_t ExcludeOnline = 0;
    std::uint32_t PresentOnline = 0;
};

// The record's 22-character global id: the one it holds, else the one derived from its id
// (MakeObjectGid), which is then kept in the record; empty for a record without either.
const std::string& GetObjectGid(CFolderData& record);
