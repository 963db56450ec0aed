#pragma once

#include "com/unknown.h"

#include <cstddef>
#include <utility>

// Holds one reference to a COM object and gives it back when it goes. Built from a raw
// pointer it takes a reference of its own; Attach adopts one the caller already holds (a
// new object, an out parameter filled by hand). ReleaseAndGetAddressOf hands a call the
// address of the pointer to fill.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(T* p) : p_(p)
    {
        if (p_)
            p_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(p_, other.p_);
        return *this;
    }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

    void Reset()
    {
        if (T* p = std::exchange(p_, nullptr))
            p->Release();
    }
    void Attach(T* p)
    {
        Reset();
        p_ = p;
    }
    T* Detach() { return std::exchange(p_, nullptr); }
    T** ReleaseAndGetAddressOf()
    {
        Reset();
        return &p_;
    }

private:
    T* p_ = nullptr;
};

// The object's interface of the id; null when it has none (or the object is null).
template <class Interface>
ComPtr<Interface> QueryInterfaceOf(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> result;
    if (object && FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(result.ReleaseAndGetAddressOf()))))
        result.Reset();
    return result;
}
