#pragma once

#include "com/errorinfo.h"
#include "com/unknown.h"
#include "storage/comptr.h"
#include "win/hresult.h"

// How the data binders ask engine objects for interfaces: an interface the object does not
// offer is an answer (none), any other failure of the question is raised as that COM error.
template <class Interface> ComPtr<Interface> QueryOffered(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> answer;
    if (!object)
        return answer;
    const HRESULT hr = object->QueryInterface(iid, reinterpret_cast<void**>(answer.ReleaseAndGetAddressOf()));
    if (hr == E_NOINTERFACE)
        return ComPtr<Interface>();
    ThrowIfComFailed(hr);
    return answer;
}

// The same for an interface the binder cannot do without: none raises E_POINTER.
template <class Interface> ComPtr<Interface> QueryRequired(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> answer = QueryOffered<Interface>(object, iid);
    if (!answer)
        ThrowComError(E_POINTER);
    return answer;
}
