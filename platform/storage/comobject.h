#pragma once

#include "com/unknown.h"

#include <cstdint>

namespace storage {

// The reference counting and interface query every object of this layer shares: an object
// starts with the one reference its creator hands out and deletes itself with the last
// Release. It answers IUnknown and its own interface.
template <class Interface, IID InterfaceId>
class ComObject : public Interface {
public:
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == InterfaceId) {
            *ppvObject = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }

    std::uint32_t AddRef() override { return ++references_; }

    std::uint32_t Release() override
    {
        const std::uint32_t left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ComObject() = default;
    ~ComObject() override = default;

private:
    std::uint32_t references_ = 1;
};

} // namespace storage
