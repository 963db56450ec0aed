#pragma once

#include "foundation/events/eventbus.h"
#include "foundation/archive/objectid.h"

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
class AddFolderEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
class RemoveFolderEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
// The folder's key changed.
class ChangeFolderEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
// A detail value, the details or an online mask of the folder changed.
class FolderChangedEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
class FolderTagsEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
// The folder went from one parent to another; an empty parent is the root.
class MoveFolderEvent : public ObjectEvent {
public:
    MoveFolderEvent(CObjectID id, CObjectID oldParent, CObjectID newParent)
        : ObjectEvent(std::move(id)), OldParent(std::move(oldParent)), NewParent(std::move(newParent))
    {
    }
    CObjectID OldParent;
    CObjectID NewParent;
};
// Around a batch of folder changes, so that the views can wait for its end.
class FolderMultipleBeginEvent : public Event {};
class FolderMultipleEndEvent : public Event {};
// The same around a batch of subject changes and of family changes.
class ItemMultipleBeginEvent : public Event {};
class ItemMultipleEndEvent : public Event {};
class FamilyMultipleBeginEvent : public Event {};
class FamilyMultipleEndEvent : public Event {};

class FamilyEvent : public Event {};
class RenameFamilyEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};

// Tells the views of a change to one object: the object's own event, then its kind's.
// Nothing is fired without a source.
template <class ObjectChangeEvent, class KindEvent>
void FireObjectChange(EventSource* source, const CObjectID& id)
{
    if (!source)
        return;
    ObjectChangeEvent changed(id);
    source->Fire(changed);
    KindEvent kind;
    source->Fire(kind);
}

// Tells the views of a renamed folder or family.
template <class RenameEvent, class KindEvent>
void FireRenamed(EventSource* source, const CObjectID& id)
{
    FireObjectChange<RenameEvent, KindEvent>(source, id);
}
