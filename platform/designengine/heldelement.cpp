#include "designengine/heldelement_p.h"

#include "com/classregistry.h"

namespace designEngine {

ComPtr<IElementData> DataOf(IDesignElement* element)
{
    ComPtr<IElementData> data;
    element->QueryInterface(IID_IElementData, reinterpret_cast<void**>(data.ReleaseAndGetAddressOf()));
    return data;
}

HRESULT SaveHeldElement(IDesignElement* element, CLSID* clsid, QByteArray* bytes)
{
    const ComPtr<IElementData> data = DataOf(element);
    if (!data)
        return E_NOINTERFACE;
    const HRESULT hr = data->GetClassId(clsid);
    return FAILED(hr) ? hr : data->SaveData(bytes);
}

HRESULT LoadHeldElement(const CLSID& clsid, const QByteArray& bytes, ComPtr<IDesignElement>* element)
{
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDesignElement,
                                  reinterpret_cast<void**>(element->ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        return hr;
    const ComPtr<IElementData> data = DataOf(element->Get());
    if (!data)
        return E_NOINTERFACE;
    return data->LoadData(bytes);
}

void FreezeHeldElement(IDesignElement* element)
{
    if (!element)
        return;
    if (const ComPtr<IElementData> data = DataOf(element))
        data->Freeze();
}

} // namespace designEngine
