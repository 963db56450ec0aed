#pragma once

#include "com/multiinterfaceobject.h"

// The reference counting and interface query of an object that answers two interfaces
// (and IUnknown, through the first). FirstBaseIds are the ids of the interfaces the first
// one extends, which it answers as well. The object starts with the one reference its
// creator hands out and deletes itself with the last Release; the count may be taken and
// given back on any thread.
template <class First, IID FirstId, class Second, IID SecondId, IID... FirstBaseIds>
class DualComObject : public MultiInterfaceObject<First, Second> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == FirstId || ((riid == FirstBaseIds) || ...))
            *ppvObject = static_cast<First*>(this);
        else if (riid == SecondId)
            *ppvObject = static_cast<Second*>(this);
        else {
            *ppvObject = nullptr;
            return E_NOINTERFACE;
        }
        this->AddRef();
        return S_OK;
    }

protected:
    DualComObject() = default;
    ~DualComObject() override = default;
};
