#pragma once

#include "com/unknown.h"
#include "storage/comptr.h"

#include <new>

namespace designEngine {

// Hands a new object out as riid: the creator's reference goes to the caller, or the object
// goes when it lacks the interface.
template <class Object>
HRESULT HandOut(Object* object, REFIID riid, void** ppv)
{
    const HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
}

// The class factory of an engine class: a new object asked for riid.
template <class Object>
HRESULT CreateObject(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    auto* object = new (std::nothrow) Object;
    if (!object) {
        *ppv = nullptr;
        return E_OUTOFMEMORY;
    }
    return HandOut(object, riid, ppv);
}

// Hands out an object an element holds, with a reference for the caller; null when none is.
template <class Held>
HRESULT HandOutHeld(const ComPtr<Held>& held, Held** out)
{
    if (!out)
        return E_POINTER;
    *out = held.Get();
    if (*out)
        (*out)->AddRef();
    return S_OK;
}

// The same for a holder's or an item's parts, where holding none answers S_FALSE.
template <class Held>
HRESULT HandOutHeldOrNone(Held* held, Held** out)
{
    if (!out)
        return E_POINTER;
    *out = held;
    if (!held)
        return S_FALSE;
    held->AddRef();
    return S_OK;
}

} // namespace designEngine
