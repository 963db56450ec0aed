#pragma once

#include "designengine/vectordrawing.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QSize>

#include <cstdint>

// Pictures for the tests of graphics and masks, made through the engines by class id as the
// program makes them.
namespace testpictures {

// Registers the imaging engine and the graphic elements.
void RegisterEngines();

// An image of one colour.
ComPtr<qyvImage::IImage> Solid(QRgb color, int width = 4, int height = 3);
// An image of the picture's pixels.
ComPtr<qyvImage::IImage> FromPicture(const QImage& picture);
// The image's size in pixels; 0 x 0 for none.
QSize SizeOf(qyvImage::IImage* image);

// A drawing holding the bytes, as one read from a stored graphic.
ComPtr<IVectorDrawing> Drawing(const QByteArray& bytes);

// What a picture saves into a stream.
QByteArray SavedImage(qyvImage::IImage* image, std::int32_t format, std::int32_t quality);
QByteArray SavedDrawing(IVectorDrawing* drawing);

// How the image keeps its mask (qyvImage::kMaskNone and on); -1 when it cannot say.
std::int32_t MaskKindOf(qyvImage::IImage* image);

// The object's count of references.
std::uint32_t References(IUnknown* object);

} // namespace testpictures
