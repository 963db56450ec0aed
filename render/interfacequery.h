#pragma once

#include "com/unknown.h"
#include "storage/comptr.h"

// The object's interface of the type, or none when the object is none or lacks it: for the
// engine objects whose interfaces are optional and asked for one by one.
template <class Interface> ComPtr<Interface> Query(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> answer;
    if (object)
        object->QueryInterface(iid, reinterpret_cast<void**>(answer.ReleaseAndGetAddressOf()));
    return answer;
}
