#pragma once

#include "document/entityevents.h"
#include "document/groups/groupimages.h"
#include "document/groups/groupversions.h"

#include <utility>

// Events of the job's group pages, fired on the document's event source by the back ends
// after the change is stored; each names the page.

class AddGroupEvent : public ObjectEvent {
public:
    AddGroupEvent(CObjectID group, CObjectID folder)
        : ObjectEvent(std::move(group))
        , FolderID(std::move(folder))
    {
    }
    CObjectID FolderID;
};

class RemoveGroupEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};

// Anything of the page changed; the more specific events follow or precede it.
class GroupChangedEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};

// The description or sub-type, and with them perhaps the name the page shows.
class GroupNameChangedEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};

// The page moved to another folder, and with that perhaps the name it shows.
class GroupFolderChangedEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};

class GroupImagesChangedEvent : public ObjectEvent {
public:
    GroupImagesChangedEvent(CObjectID group, CGroupImages images)
        : ObjectEvent(std::move(group))
        , Images(std::move(images))
    {
    }
    CGroupImages Images;
};

class GroupNamesChangedEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};

// Around a batch of changes to the rows of names of several pages, so that the views can wait
// for its end.
class GroupNameMultipleBeginEvent : public Event {};
class GroupNameMultipleEndEvent : public Event {};

class GroupVersionsChangedEvent : public ObjectEvent {
public:
    GroupVersionsChangedEvent(CObjectID group, CGroupVersions versions)
        : ObjectEvent(std::move(group))
        , Versions(std::move(versions))
    {
    }
    CGroupVersions Versions;
};
