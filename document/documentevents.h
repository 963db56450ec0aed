#pragma once

#include "foundation/events/eventbus.h"
#include "foundation/archive/objectid.h"

#include <QList>
#include <QString>

#include <cstdint>

#include <utility>

// The job's file events, fired on the document's event source by its back ends. None carries
// data: sinks tell them apart by class, or catch the whole family through FileEvent.
class FileEvent : public Event {};

class FileNewEvent : public FileEvent {};      // a new job was created
class FileOpenEvent : public FileEvent {};     // a job was opened
class FileClosingEvent : public FileEvent {};  // the open job is about to close
class FileCloseEvent : public FileEvent {};    // the job has closed
class FileSavingEvent : public FileEvent {};   // the job is about to be saved
class FileSavingAsEvent : public FileEvent {}; // the job is about to be saved under a new name
class FileSavedEvent : public FileEvent {};    // the job was saved
class FileFreezeEvent : public FileEvent {};   // the outermost freeze began
class FileUnfreezeEvent : public FileEvent {}; // the outermost freeze ended
class ChangeFileEvent : public FileEvent {};    // the job's own values or tags were stored

// The job's template folder changed; carries the new folder.
class TemplateFolderEvent : public Event {
public:
    explicit TemplateFolderEvent(QString folder) : Folder(std::move(folder)) {}
    QString Folder;
};

// A print run is about to start: the views end their open edits, so that what prints is
// what they show.
class PrePrintEvent : public Event {};

// A print run has ended.
class PostPrintEvent : public Event {};

// Asks the views which subjects are selected: the view that shows them sets Answered and
// gives one id (kind One) or the list (kind Several); nobody answering leaves kind None.
class ItemSelectionRequestEvent : public Event {
public:
    enum Selection : std::int32_t { None = 0, One = 1, Several = 2 };
    bool Answered = false;
    std::int32_t Kind = None;
    CObjectID ID;
    QList<CObjectID> IDs;
};

// The user changed the job's properties (its name, placement, store or bitmap sizes).
class PropertiesChangeEvent : public Event {};

// Asks the views to select an object of the job: its id (an order's key for an order), further
// ids, and what the selection is for (Value; 0 only announces a new current object). Flags is
// 0 when the event is made; the views act on a request only while it is.
class ObjectSelectEvent : public Event {
public:
    ObjectSelectEvent(QString id, QList<CObjectID> ids, std::int32_t value)
        : ID(std::move(id)), IDs(std::move(ids)), Value(value)
    {
    }
    std::int32_t Flags = 0;
    QString ID;
    QList<CObjectID> IDs;
    std::int32_t Value;
};

// A subject: 2 when a jump to the subject's job shows it, 3 when a scanned or found image's
// subject is shown.
class ItemSelectEvent : public ObjectSelectEvent {
    using ObjectSelectEvent::ObjectSelectEvent;
};

// An order, by its key: 2 when a jump to the order's job shows it.
class OrderSelectEvent : public ObjectSelectEvent {
    using ObjectSelectEvent::ObjectSelectEvent;
};

// A family; 0 when the families page's single selected row announces it.
class FamilySelectEvent : public ObjectSelectEvent {
    using ObjectSelectEvent::ObjectSelectEvent;
};

// A folder; 0 when the folders page's single selected row announces it.
class FolderSelectEvent : public ObjectSelectEvent {
    using ObjectSelectEvent::ObjectSelectEvent;
};

// Asks the image views to select images: in mode 0 the one image ImageID, in mode 1 the list
// ImageIDs; Value tells why (1 a jump to the image's job, 2 a step to the next image).
class ImageSelectEvent : public Event {
public:
    ImageSelectEvent(std::int32_t mode, CObjectID imageId, QList<CObjectID> imageIds, std::int32_t value)
        : Mode(mode), ImageID(std::move(imageId)), ImageIDs(std::move(imageIds)), Value(value)
    {
    }
    std::int32_t Mode;
    CObjectID ImageID;
    QList<CObjectID> ImageIDs;
    std::int32_t Value;
};

// The draft size of an image set changed and the cached drafts were dropped: the views draw
// their images again.
class ImageDraftSizeChanged : public Event {};

// The job's crop guides, trim or head guides were stored.
class AspectRatiosChangeEvent : public Event {};
