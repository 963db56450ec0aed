#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"

#include <utility>

// The events of the job's images, fired on the document's event source by the back ends
// after each change. Sinks tell them apart by class and read only the image id and the
// follow flag. The selection request (ImageSelectEvent) and the draft-size change
// (ImageDraftSizeChanged) are the document's own events (document/documentevents.h).

// Something happened to one image.
class ImageEvent : public Event {
public:
    explicit ImageEvent(CObjectID imageId)
        : ImageID(std::move(imageId))
    {
    }
    CObjectID ImageID;
};

// An image joined the job; the images view moves to it when Follow is set (the import
// panel's "Follow imported images" when it was added).
class ImageAddedEvent : public ImageEvent {
public:
    ImageAddedEvent(CObjectID imageId, bool follow)
        : ImageEvent(std::move(imageId)), Follow(follow)
    {
    }
    bool Follow;
};

class ImageReplacedEvent : public ImageEvent {
    using ImageEvent::ImageEvent;
};
class ImageChangedEvent : public ImageEvent {
    using ImageEvent::ImageEvent;
};
// Fired while the image still exists; ImageRemovedEvent follows once it is gone.
class ImageRemovingEvent : public ImageEvent {
    using ImageEvent::ImageEvent;
};
class ImageRemovedEvent : public ImageEvent {
    using ImageEvent::ImageEvent;
};
class ImageRetouchedEvent : public ImageEvent {
    using ImageEvent::ImageEvent;
};
// The off, tagged, in-lab or preference state changed.
class ImageStatusEvent : public ImageEvent {
    using ImageEvent::ImageEvent;
};

// A per-image setting that the SQL back end may write to the database a little later.
class ImageDeferredEvent : public ImageEvent {
    using ImageEvent::ImageEvent;
};
// The crop and scale of the image or of one of its views.
class ImageCropScaleChangeEvent : public ImageDeferredEvent {
    using ImageDeferredEvent::ImageDeferredEvent;
};
// The crop and scale of one of the image's views; fired before its ImageCropScaleChangeEvent.
class ImageViewChangeEvent : public ImageDeferredEvent {
    using ImageDeferredEvent::ImageDeferredEvent;
};
class ImageColorCorrectChangeEvent : public ImageDeferredEvent {
    using ImageDeferredEvent::ImageDeferredEvent;
};
class ImageChromaKeyChangeEvent : public ImageDeferredEvent {
    using ImageDeferredEvent::ImageDeferredEvent;
};
class ImageRotationChangeEvent : public ImageDeferredEvent {
    using ImageDeferredEvent::ImageDeferredEvent;
};
class ImageMarksChangeEvent : public ImageDeferredEvent {
    using ImageDeferredEvent::ImageDeferredEvent;
};
class ImageFaceChangeEvent : public ImageDeferredEvent {
    using ImageDeferredEvent::ImageDeferredEvent;
};

// The job's list of image views changed.
class ImageViewsChangeEvent : public Event {};
// The folder set on an image changed.
class ImageFolderEvent : public Event {};

// The image that a folder entry was linked with, or the one that lost the link.
class ImageForFolderEvent : public Event {
public:
    explicit ImageForFolderEvent(CObjectID imageId)
        : ImageID(std::move(imageId))
    {
    }
    CObjectID ImageID;
};

// Bracket many image changes: the images view follows no single image event in between and
// refreshes once at the end.
class ImageMultipleBeginEvent : public Event {};
class ImageMultipleEndEvent : public Event {};

// Bracket a run of imports (a merge, a duplication, the import dialogs).
class ImageImportStartEvent : public Event {};
class ImageImportStopEvent : public Event {};
