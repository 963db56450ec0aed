#pragma once

#include "document/entityevents.h"
#include "foundation/events/eventbus.h"
#include "foundation/archive/objectid.h"

#include <utility>

// Events of the job's families and family sets, fired on the document's event source by the
// back ends after a change has been stored. The specific event names the family (or set);
// FamilyEvent follows most of them and tells the views that some family changed.

class AddFamilyEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
class RemoveFamilyEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
// The key, the label or detail values of the family changed.
class ChangeFamilyEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
class FamilyTagsEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
// A member joined or left the family, or a member's record changed.
class FamilyItemsEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
// The family went from one set to another; an empty set is none.
class MoveFamilyEvent : public ObjectEvent {
public:
    MoveFamilyEvent(CObjectID id, CObjectID oldSet, CObjectID newSet)
        : ObjectEvent(std::move(id)), OldSet(std::move(oldSet)), NewSet(std::move(newSet))
    {
    }
    CObjectID OldSet;
    CObjectID NewSet;
};

// A family's home folder or one of its further folders changed; the empty folder is none.
class FamilyFolderEvent : public ObjectEvent {
public:
    FamilyFolderEvent(CObjectID family, CObjectID folder) : ObjectEvent(std::move(family)), Folder(std::move(folder)) {}
    CObjectID Folder;
};
class FamilyAddFolderEvent : public FamilyFolderEvent {
    using FamilyFolderEvent::FamilyFolderEvent;
};
class FamilyRemoveFolderEvent : public FamilyFolderEvent {
    using FamilyFolderEvent::FamilyFolderEvent;
};

class AddFamilySetEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
class RemoveFamilySetEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
class RenameFamilySetEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
