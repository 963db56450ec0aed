/*
 * Fetches an image's bitmap by kind number and fills the image cache on a miss.
 * BitmapOfKindThroughCache looks in the cache first; only when that finds nothing does it call the
 * reader, store the draft with the image's settings and look again. RenderWithSettings runs the
 * same processing in a cache of its own, so it leaves the caller's caches alone.
 */
#include "document/images/imagebitmapkinds.h"

#include "com/errorinfo.h"
#include "foundation/errors/myexception.h"

void StoreWithImageSettings(DocumentImageCache& cache, ImageBackEnd& images, const CObjectID& image,
                            const ImageBitmap& bitmap)
{
    const ImageChromaKey key = images.GetImageChromaKey(image);
    // A key that is off goes in as a default-constructed one, so the values it still holds don't
    // reach the cache.
    cache.Store(image, bitmap.Get(), images.GetImageColorCorrection(image), key.isOn ? key : ImageChromaKey(),
                images.GetImageRotation(image));
}

ImageBitmap CachedBitmapOfKind(DocumentImageCache& cache, const CObjectID& image, std::int32_t kind)
{
    switch (kind) {
    case 0: return cache.GetSourceBitmap(image);
    case 1:
    case 3: return cache.Lookup(image, true);
    case 2:
    case 4: return cache.Lookup(image, false);
    default: throw CMyException(E_UNEXPECTED, "GetImageBitmapOfKind", __FILE__, __LINE__);
    }
}

ImageBitmap BitmapOfKindThroughCache(DocumentImageCache& cache, ImageBackEnd& images, const CObjectID& image,
                                     std::int32_t kind, const std::function<ImageBitmap()>& readDraft)
{
    // An unknown kind throws here, before any draft is read.
    if (ImageBitmap cached = CachedBitmapOfKind(cache, image, kind))
        return cached;
    const ImageBitmap draft = readDraft();
    if (!draft)
        return {};
    StoreWithImageSettings(cache, images, image, draft);
    // Looked up again because the draft itself is unprocessed; the result can still be empty.
    return CachedBitmapOfKind(cache, image, kind);
}

ImageBitmap RenderWithSettings(const ImageBitmap& bitmap, const CColorCorrection& correction,
                               const ImageChromaKey& chromaKey, std::int32_t rotation)
{
    // The processing is the image cache's; a cache of one entry does it without keeping it.
    DocumentImageCache rendering(1);
    const CObjectID entry;
    rendering.Store(entry, bitmap.Get(), correction, chromaKey.isOn ? chromaKey : ImageChromaKey(), rotation);
    return rendering.Lookup(entry, false);
}

QSize BitmapSizeOf(const ImageBitmap& bitmap)
{
    if (!bitmap)
        return QSize(0, 0);
    std::int32_t width = 0;
    std::int32_t height = 0;
    // hr keeps the first failure: the height is asked for only once the width has succeeded.
    HRESULT hr = bitmap->GetWidth(&width);
    if (SUCCEEDED(hr))
        hr = bitmap->GetHeight(&height);
    if (FAILED(hr))
        ThrowComError(hr);
    return QSize(width, height);
}
