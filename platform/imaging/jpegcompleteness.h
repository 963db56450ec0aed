#pragma once

#include <QByteArray>

namespace qyvImage {

// Whether the bytes are a JPEG stream that ends before its picture does: its segments run
// past the end, or no end-of-image marker follows its first scan (the stuffed bytes of the
// compressed data never form one). A decoder shows the missing rows grey and only warns.
// False for bytes that are no JPEG stream. ITU-T T.81, annex B.
bool IsJpegCutShort(const QByteArray& bytes);

} // namespace qyvImage
