#include "groups/form/groupformlistview.h"

#include "groups/form/groupformviewowner.h"
#include "groups/list/groupslistctl.h"

CGroupFormListView::CGroupFormListView(CTheDocument* document, CGroupFormViewOwner* owner, QWidget* parent)
    : CGroupsListPane(document, CGroupsListCtl::kModeVersions, parent)
    , m_owner(owner)
{
}

CGroupFormListView::~CGroupFormListView() = default;

void CGroupFormListView::OnGroupsSelected(GroupVersionRefs selected)
{
    if (m_owner)
        m_owner->SetSelection(std::move(selected));
}

void CGroupFormListView::OnGroupDoubleClicked()
{
    if (m_owner)
        m_owner->OnSetDetails();
}
