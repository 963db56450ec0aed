#pragma once

#include "imaging/textinterfaces.h"

namespace qyvImage {

// A listener that counts the change reports of the object it is advised to. It lives on the
// caller's stack, so it is never deleted; references shows what the connection holds of it.
class EventCounter final : public IImageEvents {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IImageEvents) {
            *ppv = static_cast<IImageEvents*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++references; }
    std::uint32_t Release() override { return --references; }
    HRESULT OnChange() override
    {
        ++changes;
        return S_OK;
    }
    HRESULT OnProgress(std::int32_t) override { return S_OK; }
    HRESULT OnClose() override { return S_OK; }

    int changes = 0;
    std::uint32_t references = 1;
};

} // namespace qyvImage
