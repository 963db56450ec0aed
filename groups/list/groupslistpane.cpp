/*
 * Fills its area with a CGroupsListCtl, names itself as that list's owner and keeps the rows in
 * line with the job. It connects to the application's event source and to the document, and
 * OnEvent turns their events into a Clear or a Fill. An exception from the fill stops there and
 * becomes a warning in the log.
 */
#include "groups/list/groupslistpane.h"

#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/subjects/groupevents.h"
#include "document/thedocument.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/events/applicationevents.h"
#include "groups/list/groupslistctl.h"

#include <QLoggingCategory>
#include <QResizeEvent>

namespace {

Q_LOGGING_CATEGORY(lcGroupsList, "brevanto.groups.list")

bool ChangesTheList(Event& event)
{
    return dynamic_cast<FileNewEvent*>(&event) || dynamic_cast<FileOpenEvent*>(&event)
        || dynamic_cast<AddGroupEvent*>(&event) || dynamic_cast<RemoveGroupEvent*>(&event)
        || dynamic_cast<GroupChangedEvent*>(&event) || dynamic_cast<GroupImagesChangedEvent*>(&event)
        || dynamic_cast<GroupVersionsChangedEvent*>(&event) || dynamic_cast<GroupFolderChangedEvent*>(&event)
        || dynamic_cast<RenameFolderEvent*>(&event) || dynamic_cast<MoveFolderEvent*>(&event);
}

} // namespace

CGroupsListPane::CGroupsListPane(CTheDocument* document, std::int32_t mode, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_list(new CGroupsListCtl(this, mode, this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the pane goes on to the list, which is what takes the keys.
    setFocusProxy(m_list);
    // Both sources are optional. Without a document the pane can still clear the list but does not
    // fill it.
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    if (m_document)
        m_document->Connect(this);
}

CGroupsListPane::~CGroupsListPane() = default;

void CGroupsListPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the list, so it gets the pane's whole area here.
    m_list->setGeometry(0, 0, event->size().width(), event->size().height());
}

bool CGroupsListPane::OnEvent(EventSource*, Event& event)
{
    // Clearing needs no document, so it is tested apart from the fill, which does.
    if (dynamic_cast<FileClosingEvent*>(&event)) {
        m_list->Clear();
    } else if (m_document && ChangesTheList(event)) {
        try {
            m_list->Fill(*m_document);
        } catch (...) {
            // The event that asked for the fill is not the list's to fail; the rows filled so
            // far stay and the next change fills again.
            qCWarning(lcGroupsList).noquote() << "The list of group pages could not be filled:"
                                              << DescribeCurrentException();
        }
    }
    return false;
}
