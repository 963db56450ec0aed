#include "com/sameobject.h"

namespace {

IUnknown* IdentityOf(IUnknown* object)
{
    void* identity = nullptr;
    if (!object || FAILED(object->QueryInterface(IID_IUnknown, &identity)))
        return nullptr;
    IUnknown* unknown = static_cast<IUnknown*>(identity);
    // Only the address is compared; the caller's pointer keeps the object alive.
    unknown->Release();
    return unknown;
}

} // namespace

bool SameObject(IUnknown* a, IUnknown* b)
{
    IUnknown* first = IdentityOf(a);
    return first && first == IdentityOf(b);
}
