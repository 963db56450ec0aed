#pragma once

#include "foundation/archive/objectid.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// What a drag of image cells carries: the scope the images were shown for (a group page's id;
// empty when none) and the images in the order they were picked.
struct ImageIdsDragData {
    CObjectID scope;
    std::vector<CObjectID> images;
};

// The MIME type the drag data travels under.
QString ImageIdsMimeType();

// The bytes of the drag data: the scope, a u32 count and the ids, as an archive writes them.
QByteArray WriteImageIdsDragData(const ImageIdsDragData& data);
// The drag data read whole; none when it ends early, holds more than its count says or names
// no image, so that damaged data changes nothing at all.
std::optional<ImageIdsDragData> ReadImageIdsDragData(const QByteArray& bytes);
