#include "groups/form/groupformlistview.h"

#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/subjects/groupevents.h"
#include "document/thedocument.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/events/applicationevents.h"
#include "groups/form/groupformlog.h"
#include "groups/form/groupformviewowner.h"
#include "groups/list/groupslistctl.h"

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

void CGroupFormListView::Fill()
{
    if (!m_document)
        return;
    try {
        m_list->Fill(*m_document);
    } catch (...) {
        // The event that asked for the fill is not this view's to fail; the rows filled so far
        // stay and the next change fills again.
        qCWarning(lcGroupForm).noquote() << "The form pages' list could not be filled:" << DescribeCurrentException();
    }
}

bool CGroupFormListView::OnEvent(EventSource*, Event& event)
{
    if (dynamic_cast<FileClosingEvent*>(&event)) {
        m_list->Clear();
    } else if (dynamic_cast<FileNewEvent*>(&event) || dynamic_cast<FileOpenEvent*>(&event)
        || dynamic_cast<AddGroupEvent*>(&event) || dynamic_cast<RemoveGroupEvent*>(&event)
        || dynamic_cast<GroupChangedEvent*>(&event) || dynamic_cast<GroupImagesChangedEvent*>(&event)
        || dynamic_cast<GroupVersionsChangedEvent*>(&event) || dynamic_cast<GroupFolderChangedEvent*>(&event)
        || dynamic_cast<RenameFolderEvent*>(&event) || dynamic_cast<MoveFolderEvent*>(&event)) {
        Fill();
    }
    return false;
}
