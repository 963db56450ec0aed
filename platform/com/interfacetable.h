#pragma once

#include "com/unknown.h"

#include <initializer_list>

// One interface an object answers, for the look-up of QueryInterface.
struct InterfaceEntry {
    IID iid;
    IUnknown* pointer;
};

// The QueryInterface of an object that answers several interfaces: the entry of riid,
// AddRef'd, or E_NOINTERFACE with *ppv null.
inline HRESULT FindInterface(std::initializer_list<InterfaceEntry> entries, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    for (const InterfaceEntry& entry : entries) {
        if (entry.iid == riid) {
            entry.pointer->AddRef();
            *ppv = entry.pointer;
            return S_OK;
        }
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}
