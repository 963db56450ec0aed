#pragma once

#include "designengine/designelement.h"
#include "storage/comptr.h"

#include <QByteArray>

// How an element that holds other elements (a page its children, a holder its process)
// stores each of them: by its class id and its own data.
namespace designEngine {

ComPtr<IElementData> DataOf(IDesignElement* element);
// E_NOINTERFACE for an element that cannot be stored.
HRESULT SaveHeldElement(IDesignElement* element, CLSID* clsid, QByteArray* bytes);
// A new element of the class, holding the data; a failure for a class or bytes it cannot be.
HRESULT LoadHeldElement(const CLSID& clsid, const QByteArray& bytes, ComPtr<IDesignElement>* element);
// Freezes a held element (nothing for none).
void FreezeHeldElement(IDesignElement* element);

} // namespace designEngine
