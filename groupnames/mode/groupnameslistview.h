#pragma once

#include "groups/list/groupslistpane.h"

class CGroupNamesViewOwner;
class CTheDocument;

// The left pane of the Names mode: the job's group pages, without their versions, as the
// names belong to the page. One page chosen is loaded for editing; none or several leave the
// editor empty and stay chosen for the commands over several pages.
class CGroupNamesListView : public CGroupsListPane {
    Q_OBJECT

public:
    // Neither is owned; owner may be null.
    CGroupNamesListView(CTheDocument* document, CGroupNamesViewOwner* owner, QWidget* parent = nullptr);
    ~CGroupNamesListView() override;

    void OnGroupsSelected(GroupVersionRefs selected) override;
    void OnGroupDoubleClicked() override;

private:
    CGroupNamesViewOwner* m_owner;
};
