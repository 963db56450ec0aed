#pragma once

#include "win/hresult.h"

#include <cstdint>

// A globally unique identifier, laid out as COM lays it out (16 bytes), so that class and
// interface ids can be written and compared as the binary values other programs use.
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr bool IsEqualGUID(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}

constexpr bool operator==(const GUID& a, const GUID& b) { return IsEqualGUID(a, b); }

constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The root of every reference-counted object handed between components. An object lives as
// long as somebody holds a reference: AddRef takes one, Release gives one back and destroys
// the object when none is left; both return the new count, for diagnostics only.
class IUnknown {
public:
    // Puts an AddRef'd pointer to the interface riid into *ppvObject and returns S_OK, or
    // sets *ppvObject to null and returns E_NOINTERFACE (E_POINTER for a null ppvObject).
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    // Objects are destroyed by their own Release, never through an interface pointer.
    virtual ~IUnknown() = default;
};

// Objects that answer late-bound calls. VARIANTs carry them as VT_DISPATCH; the members for
// the calls themselves come with the first component that needs them.
class IDispatch : public IUnknown {
protected:
    ~IDispatch() override = default;
};
