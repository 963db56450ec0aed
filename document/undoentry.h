#pragma once

#include "foundation/archive/objectid.h"

#include <memory>

// An image's chroma-key settings record; the images' chroma-key operations define it.
class ImageChromaKey;

// One recorded chroma-key change of an image: its settings before and after the change.
struct UndoEntry {
    CObjectID imageId;
    std::shared_ptr<const ImageChromaKey> before;
    std::shared_ptr<const ImageChromaKey> after;
};
