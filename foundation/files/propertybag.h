#pragma once

#include "com/unknown.h"
#include "oleauto/bstr.h"
#include "oleauto/variant.h"

// The standard interface through which an object's IPersistPropertyBag loads and saves its
// settings as named VARIANT properties.
class IErrorLog;

class IPropertyBag : public IUnknown {
public:
    // The named property into *pVar; a type in *pVar asks for that type. The error log may
    // be null.
    virtual HRESULT Read(const OLECHAR* pszPropName, VARIANT* pVar, IErrorLog* pErrorLog) = 0;
    virtual HRESULT Write(const OLECHAR* pszPropName, VARIANT* pVar) = 0;

protected:
    ~IPropertyBag() override = default;
};

constexpr IID IID_IPropertyBag = {0x55272A00, 0x42CB, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
