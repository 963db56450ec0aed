#pragma once

#include "designengine/designelement.h"
#include "storage/comptr.h"

#include <QByteArray>

// How an element that holds other objects (a page its children, a holder its process, every
// element its effects) stores each of them: by its class id and its own data (IElementData).
namespace designEngine {

ComPtr<IElementData> DataOf(IUnknown* object);
// E_NOINTERFACE for an object that cannot be stored.
HRESULT SaveHeldElement(IUnknown* object, CLSID* clsid, QByteArray* bytes);
// A new object of the class, holding the data, asked for iid; a failure for a class or bytes
// it cannot be.
HRESULT LoadHeldObject(const CLSID& clsid, const QByteArray& bytes, REFIID iid, void** object);
HRESULT LoadHeldElement(const CLSID& clsid, const QByteArray& bytes, ComPtr<IDesignElement>* element);
// Freezes a held object (nothing for none).
void FreezeHeldElement(IUnknown* object);

} // namespace designEngine
