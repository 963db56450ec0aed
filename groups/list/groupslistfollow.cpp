/*
 * Turns a job event into a Clear or a Fill of a groups list, or ignores it, and ends a failed fill
 * with a warning in the log instead of an exception.
 */
#include "groups/list/groupslistfollow.h"

#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/subjects/groupevents.h"
#include "document/thedocument.h"
#include "foundation/errors/capturedexception.h"
#include "groups/list/groupslistctl.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcGroupsList, "brevanto.groups.list")

bool ChangesTheList(Event& event)
{
    // Casting the address gives null for an event of another class, where casting the reference
    // would throw.
    return dynamic_cast<FileNewEvent*>(&event) || dynamic_cast<FileOpenEvent*>(&event)
        || dynamic_cast<AddGroupEvent*>(&event) || dynamic_cast<RemoveGroupEvent*>(&event)
        || dynamic_cast<GroupChangedEvent*>(&event) || dynamic_cast<GroupImagesChangedEvent*>(&event)
        || dynamic_cast<GroupVersionsChangedEvent*>(&event) || dynamic_cast<GroupFolderChangedEvent*>(&event)
        || dynamic_cast<RenameFolderEvent*>(&event) || dynamic_cast<MoveFolderEvent*>(&event);
}

} // namespace

void FollowJobInGroupsList(CGroupsListCtl& list, CTheDocument* document, Event& event)
{
    // Tested before the document, so that the list is emptied even when the document is null.
    if (dynamic_cast<FileClosingEvent*>(&event)) {
        list.Clear();
        return;
    }
    if (!document || !ChangesTheList(event))
        return;
    try {
        list.Fill(*document);
    } catch (...) {
        qCWarning(lcGroupsList).noquote() << "The list of group pages could not be filled:" << DescribeCurrentException();
    }
}
