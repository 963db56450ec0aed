#pragma once

#include "com/dualcomobject.h"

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

} // namespace designEngine
