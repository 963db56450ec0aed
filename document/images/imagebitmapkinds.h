#pragma once

#include "document/images/documentimagecache.h"
#include "document/images/imagebackend.h"
#include "foundation/archive/objectid.h"

#include <QSize>

#include <cstdint>
#include <functional>

// The steps every back end takes between its stored draft or full bitmap and the bitmaps the
// views and output use: the image cache filled with the image's own settings, read by kind,
// and a full bitmap processed once for output. User-interface thread only.

// Puts the bitmap into the cache with the image's correction, its key while that is on
// (else none) and its fine turn.
void StoreWithImageSettings(DocumentImageCache& cache, ImageBackEnd& images, const CObjectID& image,
                            const ImageBitmap& bitmap);

// The cached bitmap of the kind: 0 the stored draft, 1 and 3 processed without the key, 2 and
// 4 processed with it; none when the cache has none. Another kind is CMyException
// E_UNEXPECTED.
ImageBitmap CachedBitmapOfKind(DocumentImageCache& cache, const CObjectID& image, std::int32_t kind);

// The cached bitmap of the kind; when the cache has none, the draft readDraft gives is stored
// with the image's settings first. None without a draft.
ImageBitmap BitmapOfKindThroughCache(DocumentImageCache& cache, ImageBackEnd& images, const CObjectID& image,
                                     std::int32_t kind, const std::function<ImageBitmap()>& readDraft);

// The bitmap turned by the fine rotation, keyed (when the key is on) and corrected as the
// cache does it, without keeping it; none when a step fails. Touches nothing of a job, so
// any thread may call it.
ImageBitmap RenderWithSettings(const ImageBitmap& bitmap, const CColorCorrection& correction,
                               const ImageChromaKey& chromaKey, std::int32_t rotation);

// The bitmap's width and height; 0 x 0 for none. The engine's failure is a COM error.
QSize BitmapSizeOf(const ImageBitmap& bitmap);
