/*
 * Turns a held object into a class id plus bytes and rebuilds it from that pair, reaching it only
 * through IElementData.
 */
#include "designengine/heldelement_p.h"

#include "com/classregistry.h"

namespace designEngine {

ComPtr<IElementData> DataOf(IUnknown* object)
{
    ComPtr<IElementData> data;
    // The result can be ignored: a failed query leaves the pointer null, which callers test.
    object->QueryInterface(IID_IElementData, reinterpret_cast<void**>(data.ReleaseAndGetAddressOf()));
    return data;
}

HRESULT SaveHeldElement(IUnknown* object, CLSID* clsid, QByteArray* bytes)
{
    const ComPtr<IElementData> data = DataOf(object);
    if (!data)
        return E_NOINTERFACE;
    const HRESULT hr = data->GetClassId(clsid);
    // On failure here clsid is already filled in, so the pair counts only on success.
    return FAILED(hr) ? hr : data->SaveData(bytes);
}

HRESULT LoadHeldObject(const CLSID& clsid, const QByteArray& bytes, REFIID iid, void** object)
{
    *object = nullptr;
    ComPtr<IElementData> data;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IElementData,
                                  reinterpret_cast<void**>(data.ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        return hr;
    if (FAILED(hr = data->LoadData(bytes)))
        return hr;
    // Takes the caller's reference before data drops its own; if iid is unsupported, the new
    // object goes.
    return data->QueryInterface(iid, object);
}

HRESULT LoadHeldElement(const CLSID& clsid, const QByteArray& bytes, ComPtr<IDesignElement>* element)
{
    // The element held before is released first, so a failed load leaves null.
    return LoadHeldObject(clsid, bytes, IID_IDesignElement, reinterpret_cast<void**>(element->ReleaseAndGetAddressOf()));
}

void FreezeHeldElement(IUnknown* object)
{
    if (!object)
        return;
    if (const ComPtr<IElementData> data = DataOf(object))
        data->Freeze();
}

} // namespace designEngine
