// Images delivered by the disk and hot-source imports enter the job here, in the group set,
// where the import panel's placement puts them.

#include "document/thedocument.h"

#include "com/errorinfo.h"
#include "document/documentbitmaps.h"
#include "document/images/imageimportplacement.h"
#include "document/images/imagesets.h"

namespace {

// An engine image answering both the image and the persistence interface; none when the
// object made by the engine's class id lacks either. Any other failure is raised.
ComPtr<qyvImage::IImage> NewCombiningImage()
{
    ComPtr<qyvImage::IBitmapPersist> persist;
    HRESULT hr = CreateEngineImage(persist);
    ComPtr<qyvImage::IImage> image;
    if (SUCCEEDED(hr))
        hr = persist->QueryInterface(qyvImage::IID_IImage, reinterpret_cast<void**>(image.ReleaseAndGetAddressOf()));
    if (hr == E_NOINTERFACE)
        return {};
    if (FAILED(hr))
        ThrowComError(hr);
    return image;
}

// The additional object of an import is a process of the imaging engine that the image goes
// through before it is stored: the process works on a copy, so the caller's bitmap stays as it
// was. None when the engine cannot make an object with the interfaces the copy needs.
ComPtr<qyvImage::IImage> Combined(qyvImage::IImage* bitmap, IUnknown* additional)
{
    ComPtr<qyvImage::IImage> image = NewCombiningImage();
    if (!image)
        return {};
    HRESULT hr = image->Copy(bitmap);
    ComPtr<qyvImage::IBitmapProcess> process;
    if (SUCCEEDED(hr))
        hr = additional->QueryInterface(qyvImage::IID_IBitmapProcess,
                                        reinterpret_cast<void**>(process.ReleaseAndGetAddressOf()));
    if (SUCCEEDED(hr))
        hr = image->Process(process.Get(), qyvImage::kProcessRasterLines);
    if (FAILED(hr))
        ThrowComError(hr);
    return image;
}

} // namespace

CObjectID CTheDocument::ImportImage(std::int32_t /*number*/, qyvImage::IImage* bitmap, const QString& path,
                                    IUnknown* additional, const QString& maskPath, std::uint8_t flags,
                                    const ImageColorSettings* settings)
{
    // Both references are ours until the back end is done, whatever it raises.
    const ComPtr<qyvImage::IImage> heldBitmap(bitmap);
    const ComPtr<IUnknown> heldAdditional(additional);
    NewImageData data;
    data.Bitmap = heldBitmap;
    if (additional) {
        data.Bitmap = Combined(bitmap, additional);
        if (!data.Bitmap)
            return CObjectID();
    }
    data.FilePath = path;
    data.MaskFilePath = maskPath;
    return PlaceImportedImage(data, flags, settings);
}

CObjectID CTheDocument::PlaceImportedImage(const NewImageData& data, std::uint8_t flags,
                                           const ImageColorSettings* settings)
{
    // Read once and written once: a back end that raises leaves the placement as it was.
    ImageImportPlacement& placement = GetImageImportPlacement();
    const ImageImportPlacement before = placement;
    const ImageImportStep step = NextImageImportStep(before);
    const ImageColorSettings colour = settings ? *settings : ImageColorSettings();
    const CObjectID image = step.replace
                                ? Images().ReplaceImage(kGroupImages, step.position, data, flags, colour)
                                : Images().InsertImage(kGroupImages, step.position, data, flags, colour);
    placement = AdvanceImageImportPlacement(before, Images().GetImageCount(kGroupImages));
    return image;
}

CObjectID CTheDocument::ImportImageAt(std::int32_t /*number*/, qyvImage::IImage* bitmap, const QString& path,
                                      std::uint8_t flags, const ImageColorSettings* settings,
                                      const ComPtr<qyvImage::IImage>& draft)
{
    NewImageData data;
    data.Bitmap = ComPtr<qyvImage::IImage>(bitmap);
    data.Draft = draft;
    data.FilePath = path;
    return PlaceImportedImage(data, flags, settings);
}

ImageDraftMaker CTheDocument::GetImportDraftMaker()
{
    return Images().GetImageDraftMaker(kGroupImages);
}
