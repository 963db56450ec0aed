#pragma once

#include "com/classregistry.h"
#include "storage/comptr.h"

// Creates an object of the class by its id, runs it and asks it for the interface, storing
// it in *object. A failing step is raised as a COM error; an object without the interface as
// the null-pointer error E_POINTER, since the engine itself is there.
void MakeEngineObject(REFCLSID clsid, REFIID iid, void** object);

// The same, as the interface pointer of the type.
template <class Interface>
ComPtr<Interface> MakeEngineObject(REFCLSID clsid, REFIID iid)
{
    ComPtr<Interface> object;
    MakeEngineObject(clsid, iid, reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()));
    return object;
}
