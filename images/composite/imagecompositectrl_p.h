#pragma once

#include "designengine/designpage.h"
#include "designengine/parseitems.h"
#include "imaging/frame.h"
#include "storage/comptr.h"

#include <QRect>

#include <cstdint>

// The composite control's calls into the design engine, each raising a failed call as a COM
// error, as the control's callers expect.
namespace composite {

std::int32_t ItemCount(IImageItemCollection* items);
ComPtr<IImageParseItem> ItemAt(IImageItemCollection* items, std::int32_t index);
ComPtr<IUnknown> ObjectOf(IImageParseItem* item);
// Null for the root.
ComPtr<IImageParseItem> ParentOf(IImageParseItem* item);
qyvImage::TQyvFrame FrameOf(IImageParseItem* item);
qyvImage::TQyvFrame DeviceFrameOf(IImageParseItem* item);
// The device rectangle the item covers, turned frames by their bounding box.
QRect DeviceRectOf(IImageParseItem* item);
// The placement of the page that holds the item; null when its parent holds no children
// that way.
ComPtr<IDesignPage> PlacementOf(IImageParseItem* parent);

QRect ToQRect(const qyvImage::DeviceRect& rect);
qyvImage::DeviceRect ToDeviceRect(const QRect& rect);
bool IsEmpty(const qyvImage::DeviceRect& rect);
// A size with a positive, finite width and height: only such a composite can be scaled.
bool HasArea(const qyvImage::TQyvSize& size);

// Marks the control's own edits of the image for as long as it lives, so that the change
// events they fire do not rebuild the selection midway; the mark it found comes back after,
// also when the edit fails.
class OwnChange {
public:
    explicit OwnChange(bool& flag);
    ~OwnChange();
    OwnChange(const OwnChange&) = delete;
    OwnChange& operator=(const OwnChange&) = delete;

private:
    bool& m_flag;
    const bool m_previous;
};

} // namespace composite
