/*
 * Works on a copy of the image and scales both of its sides by one factor, so the proportions hold
 * up to rounding.
 */
#include "images/import/importpreview.h"

#include "com/classregistry.h"
#include "foundation/errors/myexception.h"

#include <cmath>

namespace {

// The preview holds about this many bytes of 24-bit pixels.
constexpr double kPreviewBytes = 65536.0;

} // namespace

ComPtr<qyvImage::IImage> MakeImportPreview(qyvImage::IImage* image, bool draftResize)
{
    if (!image)
        return {};
    ComPtr<qyvImage::IImage> preview;
    HRESULT hr = CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_INPROC_SERVER, qyvImage::IID_IImage,
                                  reinterpret_cast<void**>(preview.ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        return {};
    CHECK_HR(preview->Initialise(0));
    CHECK_HR(preview->Copy(image));
    std::int32_t width = 0;
    std::int32_t height = 0;
    CHECK_HR(image->GetWidth(&width));
    CHECK_HR(image->GetHeight(&height));
    if (width < 1 || height < 1)
        return preview;
    // The square root is taken because the factor applies to both sides: 6000 by 4000 gives about
    // 0.0302, so 181 by 120, or 65160 bytes. The product is formed in double, as it can exceed 32
    // bits.
    const double factor = std::sqrt(kPreviewBytes / (3.0 * double(width) * double(height)));
    const auto newWidth = static_cast<std::int32_t>(double(width) * factor);
    const auto newHeight = static_cast<std::int32_t>(double(height) * factor);
    // A side that would fall to 0 stops the resize: 100000 by 2 gives a height of 0 and keeps its
    // full size.
    if (newWidth < width && newHeight < height && newWidth >= 1 && newHeight >= 1) {
        if (draftResize)
            CHECK_HR(preview->ResizeDraft(newWidth, newHeight, qyvImage::kBitsColour));
        else
            CHECK_HR(preview->Resize(newWidth, newHeight, qyvImage::kBitsColour));
    }
    return preview;
}
