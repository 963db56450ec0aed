#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"

#include <utility>

// Image events. The back ends raise them on the document's event source once a change is made;
// a sink recognises the kind by its class and uses only the image id and the follow flag. Two
// related events, the selection request (ImageSelectEvent) and the draft-size change
// (ImageDraftSizeChanged), belong to the document itself (document/documentevents.h).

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

// Base of the per-image setting changes whose database write the SQL back end may put off for
// a moment.
class ImageDeferredEvent : public ImageEvent {
    using ImageEvent::ImageEvent;
};
// The image's own crop or one of its view crops changed.
class ImageCropScaleChangeEvent : public ImageDeferredEvent {
    using ImageDeferredEvent::ImageDeferredEvent;
};
// A view's crop changed; sent just ahead of the ImageCropScaleChangeEvent for the same image.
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

// Sent around a batch of image changes so the images view ignores the single events in between
// and redraws once when the batch ends.
class ImageMultipleBeginEvent : public Event {};
class ImageMultipleEndEvent : public Event {};

// Bracket a run of imports (a merge, a duplication, the import dialogs).
class ImageImportStartEvent : public Event {};
class ImageImportStopEvent : public Event {};
