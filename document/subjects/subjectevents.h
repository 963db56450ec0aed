#pragma once

#include "document/entityevents.h"
#include "foundation/events/eventbus.h"
#include "foundation/archive/objectid.h"

#include <utility>

// Events of the job's subjects, fired on the document's event source by the back ends after
// a change has been stored. The specific event names the subject (and folder); ItemEvent
// follows and tells the views that some subject changed.

class ItemEvent : public Event {};
class AddItemEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
class RemoveItemEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};
class ChangeItemEvent : public ObjectEvent {
    using ObjectEvent::ObjectEvent;
};

// A subject and one of its folders; the empty folder stands for all of them or for none.
// The specific events and the general ones are siblings, so that a view testing for one
// kind sees each firing once.
class SubjectFolderEvent : public Event {
public:
    SubjectFolderEvent(CObjectID subject, CObjectID folder) : Subject(std::move(subject)), Folder(std::move(folder)) {}
    CObjectID Subject;
    CObjectID Folder;
};

class ItemFolderEvent : public SubjectFolderEvent {
    using SubjectFolderEvent::SubjectFolderEvent;
};
class ItemAddFolderEvent : public SubjectFolderEvent {
    using SubjectFolderEvent::SubjectFolderEvent;
};
class ItemRemoveFolderEvent : public SubjectFolderEvent {
    using SubjectFolderEvent::SubjectFolderEvent;
};
class ItemRelationshipEvent : public SubjectFolderEvent {
    using SubjectFolderEvent::SubjectFolderEvent;
};
class ItemAddRelationshipEvent : public SubjectFolderEvent {
    using SubjectFolderEvent::SubjectFolderEvent;
};
class ItemSetRelationshipEvent : public SubjectFolderEvent {
    using SubjectFolderEvent::SubjectFolderEvent;
};
class ItemRemoveRelationshipEvent : public SubjectFolderEvent {
    using SubjectFolderEvent::SubjectFolderEvent;
};

// The job's height indicators changed.
class HeightSettingsChangeEvent : public Event {};
