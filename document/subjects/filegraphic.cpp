#include "document/subjects/filegraphic.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "foundation/graphics/vectordrawing.h"
#include "storage/comptr.h"

namespace {

template <class T>
ComPtr<T> CreateObject(REFCLSID clsid, REFIID iid)
{
    ComPtr<IUnknown> unknown;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown,
                                  reinterpret_cast<void**>(unknown.ReleaseAndGetAddressOf()));
    if (SUCCEEDED(hr))
        hr = OleRun(unknown.Get());
    ComPtr<T> object;
    if (SUCCEEDED(hr))
        hr = unknown->QueryInterface(iid, reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()));
    if (hr == E_NOINTERFACE)
        ThrowComError(E_POINTER);
    if (FAILED(hr))
        ThrowComError(hr);
    return object;
}

} // namespace

CGraphic LoadFileGraphic(const QString& path, const GraphicId& id)
{
    const auto image = CreateObject<qyvImage::IImage>(qyvImage::CLSID_Image, qyvImage::IID_IImage);
    if (SUCCEEDED(image->LoadFromFile(reinterpret_cast<const char16_t*>(path.utf16()), qyvImage::kBitsColour)))
        return CGraphic(image.Get(), id);
    const auto drawing = CreateObject<IVectorDrawing>(CLSID_VectorDrawing, IID_IVectorDrawing);
    if (SUCCEEDED(drawing->LoadFromFile(reinterpret_cast<const char16_t*>(path.utf16()))))
        return CGraphic(drawing.Get(), id);
    return CGraphic();
}

