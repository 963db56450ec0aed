#pragma once

#include "document/images/imagebackend.h"
#include "foundation/archive/objectid.h"
#include "foundation/graphics/bitmapcache.h"

#include <cstdint>

// A back end's mask bitmaps as images show them: the drafts and the full bitmaps, each kept
// turned by the image orientation, up to 16 by (mask id, orientation) in each cache, so that
// an image shown again neither reloads nor turns its mask anew. A cached none is an answer
// too. User-interface thread only.
class MaskBitmaps {
public:
    static constexpr int kEntries = 16;

    // The cached answer of the mask at the orientation, or the loader's bitmap, turned by
    // the orientation and then cached. The loader gives a bitmap of the caller's own or none;
    // whatever it raises passes on with nothing cached.
    template <class Loader>
    ImageBitmap Get(const CObjectID& mask, std::int32_t orientation, bool full, Loader load)
    {
        CBitmapCache& cache = Cache(full);
        if (cache.Contains(mask, orientation))
            return cache.Get(mask, orientation);
        ImageBitmap bitmap = load();
        if (bitmap)
            TurnMaskBitmap(bitmap.Get(), orientation);
        cache.Put(mask, orientation, bitmap.Get());
        return bitmap;
    }

    // Every orientation of the mask leaves both caches.
    void Remove(const CObjectID& mask);
    void Clear();

    // Turns the bitmap in place counter-clockwise: a quarter for orientation 1, a half for 2,
    // three quarters for 3; any other orientation leaves it as it is. The engine's failure
    // raises its ComError.
    static void TurnMaskBitmap(qyvImage::IImage* bitmap, std::int32_t orientation);

private:
    CBitmapCache& Cache(bool full) { return full ? m_full : m_drafts; }

    CBitmapCache m_drafts{kEntries};
    CBitmapCache m_full{kEntries};
};
