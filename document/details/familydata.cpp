/*
 * Makes a family's global id from FamilyID when first asked and caches it.
 */
#include "document/details/familydata.h"

#include "document/details/itemrecord.h"

const std::string& GetObjectGid(CFamilyData& record)
{
    if (record.FamilyGID.empty())
        record.FamilyGID = MakeObjectGid(record.FamilyID);
    return record.FamilyGID;
}
