/*
 * Creates a COM object in a fixed order, first through IUnknown, then OleRun, then the query for
 * the wanted interface, and throws at the first step that fails, so returning means success.
 */
#include "designengine/engineobject.h"

#include "com/errorinfo.h"
#include "storage/comptr.h"

void MakeEngineObject(REFCLSID clsid, REFIID iid, void** object)
{
    ComPtr<IUnknown> unknown;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown,
                                  reinterpret_cast<void**>(unknown.ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        ThrowComError(hr);
    hr = OleRun(unknown.Get());
    if (FAILED(hr))
        ThrowComError(hr);
    hr = unknown->QueryInterface(iid, object);
    if (hr == E_NOINTERFACE)
        throw ComError(E_POINTER);
    if (FAILED(hr))
        ThrowComError(hr);
}
