#pragma once

#include "foundation/archive/objectid.h"

#include <vector>

class GroupNamesManager;

// What the Names mode's views ask of the frame that holds them: the list tells it which pages
// the user chose, the names view edits the page the frame's manager has loaded.
class CGroupNamesViewOwner {
public:
    virtual ~CGroupNamesViewOwner() = default;

    // One page chosen alone: it is loaded for editing after the last one was saved.
    virtual void SetCurrentGroup(const CObjectID& group) = 0;
    // None or several: the last page is saved and nothing stays loaded.
    virtual void SetSelectedGroups(const std::vector<CObjectID>& groups) = 0;
    virtual void OnPageDetails() = 0;
    virtual GroupNamesManager* GetManager() = 0;

protected:
    CGroupNamesViewOwner() = default;
    CGroupNamesViewOwner(const CGroupNamesViewOwner&) = default;
    CGroupNamesViewOwner& operator=(const CGroupNamesViewOwner&) = default;
};
