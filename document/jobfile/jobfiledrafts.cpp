/*
 * Makes a reduced, colour-adjusted copy of a bitmap and can pass it through a memory stream, so
 * that the result is a picture loaded from its own encoded bytes. A failure in that second stage
 * falls back to the plain draft.
 */
#include "document/jobfile/jobfiledrafts.h"

#include "document/documentbitmaps.h"
#include "document/images/resizebysetting.h"
#include "document/jobfile/jobfilelog.h"
#include "foundation/archive/memorystreams.h"

#include <QLoggingCategory>

namespace jobfile {

// The draft is never sharpened: it is small, and sharpening shows only at full size.
ImageBitmap MakeDraft(const ImageBitmap& bitmap, std::uint32_t budget, const ImageColorSettings& settings)
{
    ImageBitmap draft = MakeBitmap24(bitmap, budget, true);
    // The caller's settings are const and shared, so sharpening is switched off in a copy.
    ImageColorSettings unsharpened = settings;
    unsharpened.sharpen.on = false;
    ResizeImageBySetting(draft.Get(), unsharpened);
    return draft;
}

ImageBitmap MakeEncodedDraft(const ImageBitmap& bitmap, std::uint32_t budget, const ImageColorSettings& settings)
{
    const ImageBitmap draft = MakeDraft(bitmap, budget, settings);
    if (!draft)
        return draft;
    ComPtr<qyvImage::IBitmapPersist> persist;
    HRESULT hr = draft->QueryInterface(qyvImage::IID_IBitmapPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    ComPtr<CBytes_IStream> sink;
    sink.Attach(new CBytes_IStream);
    if (SUCCEEDED(hr))
        hr = persist->SaveToStream(sink.Get(), qyvImage::kFormatAsIs, 0, 0);
    // A picture loaded from its encoded bytes saves as those bytes.
    const ComPtr<qyvImage::IBitmapPersist> encoded = SUCCEEDED(hr) ? LoadBitmapFromBytes(sink->GetBytes()) : nullptr;
    if (!encoded) {
        // The logged code can be a success value: saving may have worked while loading the bytes
        // back gave nothing.
        qCWarning(lcJobFile) << "A draft could not be encoded ahead of storing it:" << Qt::hex << hr;
        return draft;
    }
    return ImageBitmap(encoded.Get());
}

} // namespace jobfile
