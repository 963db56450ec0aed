#pragma once

#include "document/details/detailsvalues.h"
#include "document/groupnames/groupnames.h"
#include "document/groups/groupcopies.h"
#include "document/groups/groupimages.h"
#include "document/groups/groupversions.h"

#include <QString>

#include <cstdint>

class Archive;

// Everything the job keeps about one group composite page. Copies copy every member; the
// names share their data until one side changes them.
struct CGroup {
    // Stays empty until the document assigns the page its key.
    QString GroupPageKey;
    // Empty: the page is named after its folder.
    QString Description;
    QString SubType;
    CGroupImages Images;
    CGroupVersions Versions;
    CGroupNames GroupNames;
    CGroupCopies Copies;
    // Stored and restored unchanged; nothing sets or reads them.
    std::uint32_t Reserved = 0;
    DetailValues Details;
};

// The stored form. The writer takes the lowest schema word that holds the record: 0x0500
// with a description or sub-type, 0x0400 with numbered versions or the default version's
// online flag, 0x0300 with a key, 0x0200 with copies, else 0x0100. The reader takes exactly
// those five words and numbers the versions it reads on from the record's LastNumber, so a
// new record gets 1 to n; fields an older word lacks read as empty.
Archive& ReadGroup(Archive& archive, CGroup& group);
Archive& WriteGroup(Archive& archive, const CGroup& group);
