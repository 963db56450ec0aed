/*
 * Fills in a folder record's missing global id when asked, so the call can modify the record.
 */
#include "document/details/folderdata.h"

#include "document/details/itemrecord.h"

const std::string& GetObjectGid(CFolderData& record)
{
    if (record.FolderGID.empty())
        record.FolderGID = MakeObjectGid(record.FolderID);
    return record.FolderGID;
}
