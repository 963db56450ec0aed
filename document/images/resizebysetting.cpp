#include "document/images/resizebysetting.h"

#include "com/errorinfo.h"
#include "document/images/bmpprocflip.h"
#include "imaging/processinginterfaces.h"
#include "storage/comptr.h"

namespace {

using qyvImage::IImage;

// The engine's turn for the settings' quarter turns, which count to the left while the engine
// turns to the right; 0 for none.
float TurnOf(std::int32_t rotation)
{
    return rotation >= 1 && rotation <= 3 ? float(rotation) * -0.25f : 0.0f;
}

bool Turned(IImage* image, float turn)
{
    return turn == 0.0f || SUCCEEDED(image->Rotate(turn));
}

// The flips apply to the picture as turned: that is what the mirror path below gives, and an
// image must look the same whichever engine turns it (for an odd number of quarter turns a
// single flip before the turn would give the picture upside down).
bool TransformNatively(qyvImage::IImageProcessing* processing, IImage* image, const ImageColorSettings& settings)
{
    if (!Turned(image, TurnOf(settings.rotation)))
        return false;
    if (settings.flipVertical && FAILED(processing->FlipVertical()))
        return false;
    return !settings.flipHorizontal || SUCCEEDED(processing->FlipHorizontal());
}

// Without the engine's flips: a flip top to bottom is a quarter turn, a mirror and three
// quarters back, or, when the image turns by an odd number of quarters anyway, a mirror
// before the turn.
bool TransformByMirroring(IImage* image, const ImageColorSettings& settings)
{
    bool flipPending = settings.flipVertical;
    if (flipPending && (settings.rotation == 1 || settings.rotation == 3)) {
        if (!MirrorImage(image))
            return false;
        flipPending = false;
    }
    if (!Turned(image, TurnOf(settings.rotation)))
        return false;
    if (settings.flipHorizontal && !MirrorImage(image))
        return false;
    if (flipPending)
        return Turned(image, 0.25f) && MirrorImage(image) && Turned(image, 0.75f);
    return true;
}

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        ThrowComError(hr);
}

} // namespace

bool ResizeImageBySetting(IImage* image, const ImageColorSettings& settings)
{
    if (!image)
        return false;
    ComPtr<qyvImage::IImageProcessing> processing;
    const HRESULT hr = image->QueryInterface(qyvImage::IID_IImageProcessing,
                                             reinterpret_cast<void**>(processing.ReleaseAndGetAddressOf()));
    if (FAILED(hr) && hr != E_NOINTERFACE)
        ThrowComError(hr);
    const bool transformed = processing ? TransformNatively(processing.Get(), image, settings)
                                        : TransformByMirroring(image, settings);
    if (!transformed)
        return false;
    ThrowIfFailed(settings.lut.ApplyTo(image));
    if (settings.sharpen.on && processing)
        ThrowIfFailed(processing->Sharpen(settings.sharpen.kernel, settings.sharpen.strength));
    return true;
}
