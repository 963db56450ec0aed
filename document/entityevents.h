#pragma once

#include "foundation/eventbus.h"
#include "foundation/objectid.h"

#include <utility>

// Events of the job's folders and families, fired on the document's event source by the back
// ends. The specific event names the object; the general one (FolderEvent, FamilyEvent)
// follows it and tells the views that something of that kind changed.

class ObjectEvent : public Event {
public:
    explicit ObjectEvent(CObjectID id) : ID(std::move(id)) {}
    CObjectID ID;
};

class FolderEvent : public Event {};
class RenameFolderEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};

class FamilyEvent : public Event {};
class RenameFamilyEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
