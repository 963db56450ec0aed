/*
 * Unloads a removed folder from both page-folder caches, leaving the records alone.
 */
#include "document/sqlbackend/sqlgroupcache.h"

void SqlGroupCache::ForgetFolder(const CObjectID& folder)
{
    FolderPages.Forget(folder);
    PageFolders.ForgetOwner(folder);
}
