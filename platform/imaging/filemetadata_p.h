#pragma once

#include <QString>

#include <cstdint>

namespace qyvImage::detail {

// The text of an EXIF or TIFF tag of the file (see IImageMetadata::GetTextTag): JPEG files are
// read through libexif, TIFF files through libtiff. A null text when the file has no text of
// that tag or cannot be read.
QString ReadTextTag(const QString& path, std::int32_t tag);

} // namespace qyvImage::detail
