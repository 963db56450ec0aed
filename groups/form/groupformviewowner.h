#pragma once

#include "groups/list/groupversionref.h"

// What the form pages' list tells the frame that holds it: the pages and versions the user
// selected, and a double-click, which opens their details.
class CGroupFormViewOwner {
public:
    virtual ~CGroupFormViewOwner() = default;
    virtual void SetSelection(GroupVersionRefs selection) = 0;
    virtual void OnSetDetails() = 0;

protected:
    CGroupFormViewOwner() = default;
    CGroupFormViewOwner(const CGroupFormViewOwner&) = default;
    CGroupFormViewOwner& operator=(const CGroupFormViewOwner&) = default;
};
