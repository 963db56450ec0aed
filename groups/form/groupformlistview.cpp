#include "groups/form/groupformlistview.h"

#include "document/thedocument.h"
#include "foundation/events/applicationevents.h"
#include "groups/form/groupformviewowner.h"
#include "groups/list/groupslistctl.h"
#include "groups/list/groupslistfollow.h"

#include <QResizeEvent>

CGroupFormListView::CGroupFormListView(CTheDocument* document, CGroupFormViewOwner* owner, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_owner(owner)
    , m_list(new CGroupsListCtl(this, CGroupsListCtl::kModeVersions, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_list);
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    if (m_document)
        m_document->Connect(this);
}

CGroupFormListView::~CGroupFormListView() = default;

void CGroupFormListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_list->setGeometry(0, 0, event->size().width(), event->size().height());
}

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

bool CGroupFormListView::OnEvent(EventSource*, Event& event)
{
    FollowJobInGroupsList(*m_list, m_document, event);
    return false;
}
