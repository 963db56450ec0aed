#pragma once

#include "groups/list/groupslistpane.h"

class CGroupFormViewOwner;
class CTheDocument;

// The left pane of the form pages: the job's group pages with their versions, folded away
// under each page. What the user selects and double-clicks goes to the frame.
class CGroupFormListView : public CGroupsListPane {
    Q_OBJECT

public:
    // Neither is owned; owner may be null.
    CGroupFormListView(CTheDocument* document, CGroupFormViewOwner* owner, QWidget* parent = nullptr);
    ~CGroupFormListView() override;

    void OnGroupsSelected(GroupVersionRefs selected) override;
    void OnGroupDoubleClicked() override;

private:
    CGroupFormViewOwner* m_owner;
};
