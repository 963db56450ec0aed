#include "com/classregistry.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

// Class ids ordered by their bytes; the order only has to be strict.
struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

struct Registry {
    std::mutex mutex;
    std::map<GUID, ClassFactory, GuidLess> factories;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

ClassFactory FindFactory(REFCLSID clsid)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.factories.find(clsid);
    return found == registry.factories.end() ? nullptr : found->second;
}

} // namespace

void RegisterClassFactory(REFCLSID clsid, ClassFactory factory)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.factories[clsid] = factory;
}

void RevokeClassFactory(REFCLSID clsid)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.factories.erase(clsid);
}

bool HasClassFactory(REFCLSID clsid)
{
    return FindFactory(clsid) != nullptr;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (pUnkOuter)
        return CLASS_E_NOAGGREGATION;
    const ClassFactory factory = FindFactory(rclsid);
    if (!factory || !(dwClsContext & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)))
        return REGDB_E_CLASSNOTREG;
    // The factory runs outside the lock, so that it may itself create objects by class id.
    const HRESULT hr = factory(riid, ppv);
    if (FAILED(hr))
        *ppv = nullptr;
    return hr;
}

HRESULT OleRun(IUnknown* pUnknown)
{
    return pUnknown ? S_OK : E_INVALIDARG;
}

HRESULT CreateRunningObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    IUnknown* object = nullptr;
    HRESULT hr = CoCreateInstance(rclsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object));
    if (SUCCEEDED(hr))
        hr = OleRun(object);
    if (SUCCEEDED(hr))
        hr = object->QueryInterface(riid, ppv);
    if (object)
        object->Release();
    return hr;
}
