#include "images/export/exportcomposition.h"

#include "images/export/exportlog.h"

#include "foundation/graphics/aspectrect.h"
#include "imaging/maskinterfaces.h"
#include "imaging/processinginterfaces.h"
#include "imaging/bitmapinterfaces.h"
#include "render/renderentries.h"
#include "shell/engineimage.h"

#include <QRect>

using qyvImage::IImage;

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
// What lies past the edge of a cut mask is clear, so that only the picture itself is opaque.
constexpr std::uint32_t kClear = 0x000000;

QSize SizeOf(IImage* image)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    CheckResult(image->GetWidth(&width));
    CheckResult(image->GetHeight(&height));
    return {width, height};
}

void SetMask(IImage* image, IImage* mask)
{
    CheckResult(RequiredPart<qyvImage::IImageMask>(image, qyvImage::IID_IImageMask)->SetMaskImage(mask));
}

// The transparency an image has of its own (its alpha), as a mask image; null for none.
ComPtr<IImage> OwnTransparency(IImage* image)
{
    VARIANT_BOOL alpha = VARIANT_FALSE;
    CheckResult(image->HasAlpha(&alpha));
    if (alpha == VARIANT_FALSE)
        return {};
    ComPtr<IImage> levels;
    CheckResult(RequiredPart<qyvImage::IImageMaskInfo>(image, qyvImage::IID_IImageMaskInfo)
                    ->GetMaskImage(levels.ReleaseAndGetAddressOf()));
    return levels;
}

// A mask cut as its picture is, past the edge clear; the renderer's cut keeps colours only.
ComPtr<IImage> CutMask(IImage* mask, const ImageCropScale& crop, QSize size)
{
    if (!mask)
        return {};
    ComPtr<IImage> fitted = NewEngineImage();
    CheckResult(fitted->Copy(mask));
    if (SizeOf(fitted.Get()) != size)
        CheckResult(fitted->Resize(size.width(), size.height(), qyvImage::kBitsGrey));
    return CropImage(fitted.Get(), crop, kClear);
}

// A new 24-bit picture of size, wholly colour.
ComPtr<IImage> Canvas(QSize size, std::int32_t colour)
{
    const ComPtr<IImage> image = NewEngineImage();
    const auto canvas = RequiredPart<qyvImage::IImageCanvas>(image.Get(), qyvImage::IID_IImageCanvas);
    CheckResult(canvas->CreateBlank(size.width(), size.height(), qyvImage::kBitsColour));
    CheckResult(canvas->FillRectangle(0, 0, size.width(), size.height(), colour));
    return image;
}

void DrawOver(IImage* target, IImage* source)
{
    CheckResult(RequiredPart<qyvImage::IImageCanvas>(target, qyvImage::IID_IImageCanvas)->DrawImage(source, 0, 0));
}

// The cut picture with its mask, background or transparency colour, as the output takes them.
ComPtr<IImage> WithTransparency(const ExportComposition& input, const ComPtr<IImage>& cut,
                                const ComPtr<IImage>& ownTransparency, const ComPtr<IImage>& mask)
{
    const QSize size = SizeOf(cut.Get());
    if (input.background) {
        // The background fills the picture's frame; the picture covers it where its mask, or
        // else its own transparency, says it is opaque, and the mask goes with the output.
        ComPtr<IImage> composed = NewEngineImage();
        CheckResult(composed->Copy(input.background.Get()));
        CheckResult(composed->Resize(size.width(), size.height(), qyvImage::kBitsColour));
        if (mask)
            SetMask(cut.Get(), mask.Get());
        DrawOver(composed.Get(), cut.Get());
        if (mask)
            SetMask(composed.Get(), mask.Get());
        return composed;
    }
    if (!mask && !input.transparencyUse)
        return cut;
    const ComPtr<IImage> canvas = Canvas(size, input.transparencyUse ? std::int32_t(input.transparencyColour) : kWhite);
    if (input.transparencyUse) {
        if (mask)
            SetMask(cut.Get(), mask.Get());
        DrawOver(canvas.Get(), cut.Get());
        return canvas;
    }
    // Flattened onto white as the picture looks on its own, the mask kept beside it.
    if (ownTransparency)
        SetMask(cut.Get(), ownTransparency.Get());
    DrawOver(canvas.Get(), cut.Get());
    SetMask(canvas.Get(), mask.Get());
    return canvas;
}

ComPtr<IImage> Sized(const ExportComposition& input, const ComPtr<IImage>& image)
{
    ComPtr<IImage> result = image;
    if (!input.sameSize && input.width > 0 && input.height > 0) {
        const QSize size = SizeOf(image.Get());
        const QRect part = FitAspectRect(QRect(QPoint(0, 0), size), input.width, input.height);
        result = NewEngineImage();
        CheckResult(RequiredPart<qyvImage::IImageCanvas>(result.Get(), qyvImage::IID_IImageCanvas)
                        ->CopyRectangle(image.Get(), part.x(), part.y(), part.width(), part.height()));
        if (input.final)
            CheckResult(result->Resize(input.width, input.height, qyvImage::kBitsColour));
    }
    // No resolution of 0 can be written: the picture then keeps the one it came with.
    const auto resolution = OptionalPart<qyvImage::IImageResolution>(result.Get(), qyvImage::IID_IImageResolution);
    if (resolution && input.dpi >= 1)
        CheckResult(resolution->SetResolution(input.dpi, input.dpi));
    return result;
}

} // namespace

ComPtr<IImage> ComposeExportBitmap(const ExportComposition& input)
{
    if (!input.source)
        return {};
    const ComPtr<IImage> copy = NewEngineImage();
    if (const HRESULT hr = copy->Copy(input.source.Get()); FAILED(hr)) {
        qCWarning(lcExport) << "the image to export could not be copied:" << Qt::hex << hr;
        return {};
    }
    const QSize size = SizeOf(copy.Get());
    const ComPtr<IImage> own = CutMask(OwnTransparency(copy.Get()).Get(), input.crop, size);
    const ComPtr<IImage> cut = CropImage(copy.Get(), input.crop, input.fillColour);
    if (!cut) {
        qCWarning(lcExport) << "the crop of the image to export leaves nothing of it";
        return {};
    }
    const ComPtr<IImage> mask = CutMask(input.mask.Get(), input.crop, size);
    // A keyed picture keeps its own transparency through the cut, for the steps that read it.
    if (own && cut.Get() != copy.Get())
        SetMask(cut.Get(), own.Get());
    const ComPtr<IImage> composed = WithTransparency(input, cut, own, mask);

    if (input.lut.vt() != VT_EMPTY) {
        if (const auto table = OptionalPart<qyvImage::ILookupTable>(composed.Get(), qyvImage::IID_ILookupTable))
            CheckResult(table->ApplyLut(input.lut.get()));
    }
    if (input.sharpen.on) {
        if (const auto processing = OptionalPart<qyvImage::IImageProcessing>(composed.Get(), qyvImage::IID_IImageProcessing))
            CheckResult(processing->Sharpen(input.sharpen.kernel, input.sharpen.strength));
    }
    return Sized(input, composed);
}
