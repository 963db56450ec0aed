#pragma once

#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QByteArray>

#include <cstdint>

// Bitmaps handed between the imaging engine and byte buffers, and shrunk to a byte budget: the
// raw pixel bytes of width × height × channels. Calls that take an image by value take over
// the caller's reference. MakeBitmap and its forms read a setting, so they belong to the
// user-interface thread; the others touch only the engine, which import workers use as well.

// The image with at most budget bytes of pixels at the bit depth (24 with 3 channels, 8 with
// 1): a new copy shrunk to fit when it does not, otherwise the image itself, or with
// forceCopy a new copy of it at its own size; budget 0 sets no limit. Shrinking keeps the
// aspect ratio and uses the engine's draft resize when the setting "ResizeDraftOnly" is on.
// None when the engine fails.
ComPtr<qyvImage::IImage> MakeBitmap(ComPtr<qyvImage::IImage> image, std::uint32_t budget, std::int32_t channels,
                                    std::int32_t bits, bool forceCopy);
ComPtr<qyvImage::IImage> MakeBitmap24(ComPtr<qyvImage::IImage> image, std::uint32_t budget, bool forceCopy);
ComPtr<qyvImage::IImage> MakeBitmap8(ComPtr<qyvImage::IImage> image, std::uint32_t budget, bool forceCopy);

// A new engine image holding a copy of the source's picture. Raises CMyException
// E_CANNOT_CREATE_BITMAP when the engine makes none, and its other failures as CMyException.
ComPtr<qyvImage::IImage> CopyEngineBitmap(qyvImage::IImage* source);

// A new, empty engine image; the engine's failure as it is.
HRESULT CreateEngineImage(ComPtr<qyvImage::IBitmapPersist>& image);

// A bitmap loaded from encoded bytes; none for empty bytes or bytes that are no picture.
// Raises CMyException when the engine cannot make an image object.
ComPtr<qyvImage::IBitmapPersist> LoadBitmapFromBytes(const QByteArray& bytes);

// Writes the image's encoded bytes to the sink: with quality 0, or for a picture with alpha,
// kept as it is, otherwise as a JPEG of the quality. False when there is no image or any
// step fails.
bool SaveBitmapToBytes(ComPtr<qyvImage::IImage> image, IStream* sink, std::int32_t quality);
// The same at one of the engine's JPEG quality levels (JpegQualityArgumentOfLevel); a picture
// with alpha is kept as it is.
bool SaveBitmapToBytesAtLevel(ComPtr<qyvImage::IImage> image, IStream* sink, std::int32_t level);
// The same as a lossless picture, for masks and graphics.
bool SaveMaskBitmapToBytes(ComPtr<qyvImage::IImage> image, IStream* sink);
