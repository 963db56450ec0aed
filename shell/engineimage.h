#pragma once

#include "com/errorinfo.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

// The shell's use of the imaging engine's objects, with failures raised as ComError.

// A new, empty engine image.
ComPtr<qyvImage::IImage> NewEngineImage();

// Raises ComError for a failed result.
void CheckResult(HRESULT hr);

// The interface iid of an image; null when the image does not offer it.
template <class T>
ComPtr<T> OptionalPart(qyvImage::IImage* image, const IID& iid)
{
    ComPtr<T> part;
    const HRESULT hr = image->QueryInterface(iid, reinterpret_cast<void**>(part.ReleaseAndGetAddressOf()));
    if (FAILED(hr) && hr != E_NOINTERFACE)
        throw ComError(hr);
    return part;
}

// The interface iid of an image; E_NOINTERFACE is raised too.
template <class T>
ComPtr<T> RequiredPart(qyvImage::IImage* image, const IID& iid)
{
    ComPtr<T> part = OptionalPart<T>(image, iid);
    if (!part)
        throw ComError(E_NOINTERFACE);
    return part;
}

// A path as the engine takes it.
const char16_t* EnginePath(const QString& path);
