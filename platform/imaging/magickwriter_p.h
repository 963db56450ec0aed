#pragma once

#include "win/hresult.h"

#include <QByteArray>

class QImage;

namespace qyvImage::detail {

// The file types no Qt image plug-in writes and GraphicsMagick does, under GraphicsMagick's
// name of each: "PCX" (ZSoft PCX) and "PICT" (Apple QuickDraw picture).
// Writes the grey or colour pixels (alpha is dropped) as a file of the type, with the
// pixels' resolution when they carry one; E_FAIL, logged, when GraphicsMagick refuses.
HRESULT EncodeWithMagick(const QImage& pixels, const char* magick, QByteArray* bytes);

} // namespace qyvImage::detail
