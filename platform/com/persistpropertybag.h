#pragma once

#include "com/unknown.h"

// The standard interfaces through which an object names its class and keeps its settings as
// named properties in a property bag that its caller hands it (the bag itself is declared
// where it is implemented).
class IErrorLog;
class IPropertyBag;

class IPersist : public IUnknown {
public:
    virtual HRESULT GetClassID(CLSID* classId) = 0;

protected:
    ~IPersist() override = default;
};

class IPersistPropertyBag : public IPersist {
public:
    // Settings as for a new object.
    virtual HRESULT InitNew() = 0;
    // Reads the settings from the bag; the error log may be null.
    virtual HRESULT Load(IPropertyBag* bag, IErrorLog* errorLog) = 0;
    // Writes the settings into the bag; clearDirty marks the object as saved, saveAll asks
    // for every property, changed or not.
    virtual HRESULT Save(IPropertyBag* bag, bool clearDirty, bool saveAll) = 0;

protected:
    ~IPersistPropertyBag() override = default;
};

constexpr IID IID_IPersist = {0x0000010C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID IID_IPersistPropertyBag = {0x37D84F60, 0x42CB, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
