#pragma once

#include "groups/list/groupversionref.h"

// What the groups list tells the view that holds it. Each call does nothing unless the
// owner overrides it.
class CGroupsListCtlOwner {
public:
    virtual ~CGroupsListCtlOwner() = default;

    // The selection changed. Only rows the user can see are passed, top first, so that a
    // folded-away version is never printed or edited by surprise.
    virtual void OnGroupsSelected(GroupVersionRefs selected) { (void)selected; }
    // A row's title was double-clicked.
    virtual void OnGroupDoubleClicked() {}

protected:
    CGroupsListCtlOwner() = default;
    CGroupsListCtlOwner(const CGroupsListCtlOwner&) = default;
    CGroupsListCtlOwner& operator=(const CGroupsListCtlOwner&) = default;
};
