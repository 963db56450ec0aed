/*
 * Takes the finished bitmap out of the DC, hands it to an image object of the imaging engine, and
 * has that object process and save it. The steps run in a fixed order: mirror, resolution, LUT,
 * sharpening, rotation, save. Each processing step asks the image for the interface it needs, and
 * a failed call leaves through RaiseFailure, which records that interface before it throws.
 */
#include "print/output/writebitmapfile.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "foundation/graphics/bitmapdc.h"
#include "imaging/bitmapinterfaces.h"
#include "imaging/interfaces.h"
#include "imaging/processinginterfaces.h"
#include "storage/comptr.h"

#include <QImage>

namespace {

// A failed call of the engine, raised with the interface it failed on, so that the page loop's
// record says where the write went wrong.
[[noreturn]] void RaiseFailure(HRESULT hr, REFIID iid)
{
    ComPtr<ICreateErrorInfo> info;
    // Recording the interface is best effort: when the error object can't be made, the HRESULT is
    // still thrown without it. SetErrorInfo has to come before the throw, as it attaches the error
    // to the thread.
    if (SUCCEEDED(CreateErrorInfo(info.ReleaseAndGetAddressOf())) && SUCCEEDED(info->SetGUID(iid))) {
        ComPtr<IErrorInfo> error;
        if (SUCCEEDED(info->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(error.ReleaseAndGetAddressOf()))))
            SetErrorInfo(0, error.Get());
    }
    ThrowComError(hr);
}

void Check(HRESULT hr, REFIID iid)
{
    if (FAILED(hr))
        RaiseFailure(hr, iid);
}

// The part iid of the image; null when the image has none.
template <class Part>
ComPtr<Part> Ask(IUnknown* image, REFIID iid)
{
    ComPtr<Part> part;
    const HRESULT hr = image->QueryInterface(iid, reinterpret_cast<void**>(part.ReleaseAndGetAddressOf()));
    if (hr == E_NOINTERFACE)
        return {};
    Check(hr, iid);
    return part;
}

template <class Part>
ComPtr<Part> Require(IUnknown* image, REFIID iid)
{
    ComPtr<Part> part = Ask<Part>(image, iid);
    if (!part)
        RaiseFailure(E_POINTER, iid);
    return part;
}

} // namespace

void WriteBitmapFile(CBitmapDC& dc, const QString& path, const oleauto::Variant& lut, const SharpenValues& sharpen,
                     std::int32_t fileType, std::int32_t quality, bool mirror, std::int32_t rotation)
{
    // The resolution is read while the DC still has its bitmap. Release follows before anything
    // that can throw, so the DC gives the bitmap up on failure too.
    const int dpiX = dc.GetDpiX();
    const int dpiY = dc.GetDpiY();
    QImage bitmap;
    dc.Release(&bitmap);

    ComPtr<qyvImage::IImage> image;
    const HRESULT hr = CreateRunningObject(qyvImage::CLSID_Image, qyvImage::IID_IImage,
                                           reinterpret_cast<void**>(image.ReleaseAndGetAddressOf()));
    // A missing interface and a success without an object are both raised as E_POINTER, as Require
    // does for the image's parts.
    if (hr == E_NOINTERFACE || (SUCCEEDED(hr) && !image))
        RaiseFailure(E_POINTER, qyvImage::IID_IImage);
    ThrowIfComFailed(hr);

    Check(image->Initialise(0), qyvImage::IID_IImage);
    Check(Require<qyvImage::IImageBitmap>(image.Get(), qyvImage::IID_IImageBitmap)->TakeBitmap(&bitmap),
          qyvImage::IID_IImageBitmap);
    if (mirror)
        Check(Require<qyvImage::IImageProcessing>(image.Get(), qyvImage::IID_IImageProcessing)->FlipHorizontal(),
              qyvImage::IID_IImageProcessing);
    // Resolution is the one optional part: an image without this interface is saved all the same,
    // while Require makes the other parts mandatory.
    if (const auto resolution = Ask<qyvImage::IImageResolution>(image.Get(), qyvImage::IID_IImageResolution))
        Check(resolution->SetResolution(dpiX, dpiY), qyvImage::IID_IImageResolution);
    if (lut.vt() != VT_EMPTY)
        Check(Require<qyvImage::ILookupTable>(image.Get(), qyvImage::IID_ILookupTable)->ApplyLut(lut.get()),
              qyvImage::IID_ILookupTable);
    if (sharpen.on)
        Check(Require<qyvImage::IImageProcessing>(image.Get(), qyvImage::IID_IImageProcessing)
                  ->Sharpen(sharpen.kernel, sharpen.strength),
              qyvImage::IID_IImageProcessing);
    // Quarter turns become a fraction of a revolution, so 3 gives 0.75. Mirroring came earlier,
    // and swapping the two would change the result for an odd number of quarter turns.
    if (rotation != 0)
        Check(image->Rotate(float(rotation) * 0.25f), qyvImage::IID_IImage);
    const std::int32_t jpegQuality = fileType == qyvImage::kFormatJpeg ? qyvImage::JpegQualityArgumentOfLevel(quality) : 0;
    Check(image->SaveToFile(reinterpret_cast<const char16_t*>(path.utf16()), fileType, 0, jpegQuality),
          qyvImage::IID_IImage);
}
