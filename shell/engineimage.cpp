/*
 * Creates engine images through COM and raises failed results as ComError, so a caller of
 * NewEngineImage gets a usable image or an exception.
 */
#include "shell/engineimage.h"

#include "com/classregistry.h"

#include <QString>

ComPtr<qyvImage::IImage> NewEngineImage()
{
    ComPtr<qyvImage::IImage> image;
    CheckResult(CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IImage,
                                 reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())));
    return image;
}

void CheckResult(HRESULT hr)
{
    if (FAILED(hr))
        throw ComError(hr);
}

const char16_t* EnginePath(const QString& path)
{
    // The pointer leads into the string's own buffer: use it only while path lives unchanged.
    return reinterpret_cast<const char16_t*>(path.utf16());
}
