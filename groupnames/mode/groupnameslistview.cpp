#include "groupnames/mode/groupnameslistview.h"

#include "document/thedocument.h"
#include "foundation/events/applicationevents.h"
#include "groupnames/mode/groupnamesviewowner.h"
#include "groups/list/groupslistctl.h"
#include "groups/list/groupslistfollow.h"

#include <QResizeEvent>

CGroupNamesListView::CGroupNamesListView(CTheDocument* document, CGroupNamesViewOwner* owner, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_owner(owner)
    , m_list(new CGroupsListCtl(this, CGroupsListCtl::kModeGroupsOnly, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_list);
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    if (m_document)
        m_document->Connect(this);
}

CGroupNamesListView::~CGroupNamesListView() = default;

void CGroupNamesListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_list->setGeometry(0, 0, event->size().width(), event->size().height());
}

void CGroupNamesListView::OnGroupsSelected(GroupVersionRefs selected)
{
    if (!m_owner)
        return;
    if (selected.size() == 1) {
        m_owner->SetCurrentGroup(selected.front().GroupID);
        return;
    }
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

bool CGroupNamesListView::OnEvent(EventSource*, Event& event)
{
    FollowJobInGroupsList(*m_list, m_document, event);
    return false;
}
