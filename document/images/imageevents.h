#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"

#include <QKeyEvent>
#include <QList>
#include <QString>

#include <cstdint>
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

// Bracket a run of imports (a merge, a duplication, the import dialogs). The end says whether
// the run went through its whole list (false when it was stopped).
class ImageImportStartEvent : public Event {};
class ImageImportStopEvent : public Event {
public:
    explicit ImageImportStopEvent(bool finished = true)
        : Finished(finished)
    {
    }
    bool Finished;
};

// Importing was paused or goes on again: PauseChecked is the new state of the "Pause
// importing" check box that was clicked, so every import window shows the same.
class ImageImportGoEvent : public Event {
public:
    explicit ImageImportGoEvent(bool pauseChecked)
        : PauseChecked(pauseChecked)
    {
    }
    bool PauseChecked;
};

// Asks the images view which images are selected. The view answers: Kind 0 none, 1 one image
// (ImageID), 2 several (ImageIDs, in the order they were selected).
class ImageSelectionRequestEvent : public Event {
public:
    bool Answered = false;
    std::int32_t Kind = 0;
    CObjectID ImageID;
    QList<CObjectID> ImageIDs;
    QString Text2;
};

// Asks the images view for a set of its images, in cell order.
class ImageSetRequestEvent : public Event {
public:
    enum Type : std::int32_t { All = 0, Rest = 1, Selected = 2, Next = 3 };
    explicit ImageSetRequestEvent(std::int32_t type)
        : SetType(type)
    {
    }
    std::int32_t SetType;
    bool Answered = false;
    QList<CObjectID> ImageIDs;
};

// Steps one colour correction of the selected images; the correction bar carries it out.
// The keys that raise it and the bar that handles it share one numbering: 1–3 the colour
// channels (red, green, blue), 4–6 the tone controls (intensity, contrast, saturation).
class ImageDoColorCorrectEvent : public Event {
public:
    ImageDoColorCorrectEvent(std::int32_t component, std::int32_t step)
        : Component(component), Step(step)
    {
    }
    std::int32_t Component;
    std::int32_t Step;
};

// The image view (crop set) the images view shows and edits; empty for the image's own crop.
class ImageViewSelectEvent : public Event {
public:
    explicit ImageViewSelectEvent(CObjectID viewId)
        : ViewID(std::move(viewId))
    {
    }
    CObjectID ViewID;
};

// Asks the correction bar which image view is chosen; it fills ViewID, empty for the default.
class ImageViewRequestEvent : public Event {
public:
    CObjectID ViewID;
};

// A key press that reached the correction bar, handed on to the images view; the view sets
// Handled when it used the key.
class MessageEvent : public Event {
public:
    explicit MessageEvent(const QKeyEvent& key)
        : Key(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
              key.nativeModifiers(), key.text(), key.isAutoRepeat(), static_cast<ushort>(key.count()))
    {
    }
    QKeyEvent Key;
    bool Handled = false;
};

// The images view got the keyboard focus.
class ImagesFocusEvent : public Event {};

class ImageClickEvent : public ImageEvent {
    using ImageEvent::ImageEvent;
};
class ImageDblClickEvent : public ImageEvent {
    using ImageEvent::ImageEvent;
};

// The selection of the images view changed; ask it with ImageSelectionRequestEvent.
class ImageSelectionChangeEvent : public Event {};

// The job's "primary image first" property changed: the views order their images again.
class PrimaryImageIsFirstChangeEvent : public Event {};
