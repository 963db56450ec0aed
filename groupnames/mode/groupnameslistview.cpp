/*
 * Turns selections and double clicks in the page list into calls on the owner, which does the
 * loading and saving; without an owner both are ignored.
 */
#include "groupnames/mode/groupnameslistview.h"

#include "groupnames/mode/groupnamesviewowner.h"
#include "groups/list/groupslistctl.h"

#include <vector>

CGroupNamesListView::CGroupNamesListView(CTheDocument* document, CGroupNamesViewOwner* owner, QWidget* parent)
    : CGroupsListPane(document, CGroupsListCtl::kModeGroupsOnly, parent)
    , m_owner(owner)
{
}

CGroupNamesListView::~CGroupNamesListView() = default;

void CGroupNamesListView::OnGroupsSelected(GroupVersionRefs selected)
{
    if (!m_owner)
        return;
    if (selected.size() == 1) {
        m_owner->SetCurrentGroup(selected.front().GroupID);
        return;
    }
    // An empty selection also comes this way, as an empty list, so that the owner learns that no
    // page is chosen.
    std::vector<CObjectID> groups;
    groups.reserve(selected.size());
    for (const GroupVersionRef& entry : selected)
        groups.push_back(entry.GroupID);
    m_owner->SetSelectedGroups(groups);
}

void CGroupNamesListView::OnGroupDoubleClicked()
{
    if (m_owner)
        m_owner->OnPageDetails();
}
