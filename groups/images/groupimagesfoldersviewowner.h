#pragma once

#include "foundation/archive/objectid.h"

// Hears which part of the group images the tree's user chose; nothing by default.
class CGroupImagesFoldersViewOwner {
public:
    virtual ~CGroupImagesFoldersViewOwner() = default;
    virtual void OnAllSelected();
    virtual void OnFoldersSelected();
    virtual void OnUnallocatedSelected();
    virtual void OnFolderSelected(const CObjectID& folder);
};
