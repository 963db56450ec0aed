#pragma once

#include "imaging/picture_p.h"

#include <QByteArray>
#include <QString>

namespace qyvImage::detail {

// The picture's pixels in the engine's layout for a depth of 8, 24 or 32.
HRESULT PixelsAtDepth(Picture& picture, int depth, QImage* pixels);
// The pixels a lossless save of picture holds, with the resolution it writes; E_UNEXPECTED
// for an empty picture.
HRESULT LosslessPixels(Picture& picture, QImage* pixels);

// The bytes of picture in a format code (imaging/interfaces.h) at a bit-depth argument and a
// quality argument. E_INVALIDARG for a code or depth the engine does not know; E_FAIL when
// the encoder refuses the pixels.
HRESULT Encode(Picture& picture, int format, int bits, int quality, QByteArray* bytes);

// The format code that writes files of the kind a Qt image reader names (its format, as
// "jpeg" or "png"); 0 for a kind the engine does not write.
int SaveFormatOfFileKind(const QByteArray& kind);

// The JPEG quality (0 to 100) of a quality argument of kFormatJpeg.
int JpegQuality(int argument);

// A resolution in dots per inch as the pictures keep it, in dots per metre.
int DotsPerMetre(int dotsPerInch);

// Replaces the file at path with the bytes, or leaves it as it was: STG_E_ACCESSDENIED when
// it cannot be opened for writing, STG_E_WRITEFAULT when the bytes do not all reach it.
HRESULT SaveBytesToFile(const QString& path, const QByteArray& bytes);

} // namespace qyvImage::detail
