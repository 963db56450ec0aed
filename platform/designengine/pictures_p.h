#pragma once

#include "imaging/interfaces.h"
#include "storage/comptr.h"
#include "storage/interfaces.h"

#include <QByteArray>
#include <QColor>
#include <QRectF>

#include <cstdint>

class QImage;

// The pictures elements hold: their stored bytes, their pixels for drawing, where they land
// in the frame they are drawn into, and the colours they are drawn in.
namespace designEngine {

HRESULT MemoryStream(ComPtr<IStream>* stream);
HRESULT EncodeBitmap(qyvImage::IImage* bitmap, QByteArray* bytes);
HRESULT DecodeBitmap(const QByteArray& bytes, ComPtr<qyvImage::IImage>* bitmap);
// The picture's pixels, as its lossless file holds them; E_FAIL when there are none.
HRESULT PixelsOf(qyvImage::IImage* bitmap, QImage* pixels);
// A new image of the engine holding what a stored copy of the bitmap would give back: the
// pixels of its lossless file, without its transparency settings.
HRESULT CopyOfBitmap(qyvImage::IImage* bitmap, ComPtr<qyvImage::IImage>* copy);
// The picture with the mask's grey levels as its opacity (255 opaque), the mask stretched
// over the whole picture.
QImage MaskedPicture(const QImage& pixels, const QImage& mask);
// An OLE colour (0x00BBGGRR; the high byte is not read) as Qt draws it.
QColor FromOleColour(std::uint32_t colour);
QRectF Fitted(const QRectF& target, const QSizeF& size, std::int32_t fit);

} // namespace designEngine
