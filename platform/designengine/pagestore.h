#pragma once

#include "designengine/designpage.h"
#include "oleauto/variant.h"

class IStorage;

// A template's pages, stored by name in the storage the store is attached to (a template's
// "@Images"): one stream per page, named as the page. Names are VT_BSTR VARIANTs; a name of
// another type, or empty, is E_INVALIDARG, and every call before Attach E_UNEXPECTED.
//
// A page stream holds, little-endian:
//   u16      schema 0x0100: the high byte is the record's version, and only version 1 is read
//   then the page's own data (IElementData::SaveData) to the end of the stream:
//     the element state every element stores (extent, fit mode, identity, properties,
//     effects),
//     then u32 child count and per child: 16-byte class id, name, 48-byte frame, 448-byte
//     mapping record, u32 byte count and the child's own data in the same way.
// A stream that does not hold such a record opens as E_DESIGN_BAD_DATA.
class IDesignPageStore : public IUnknown {
public:
    // The store works on storage from now on (an IStorage, held while the store lives).
    virtual HRESULT Attach(IUnknown* storage) = 0;
    // Writes page under name, replacing a stream of that name; flags must be 0.
    virtual HRESULT Store(const VARIANT& name, IDesignPage* page, std::int32_t flags) = 0;
    // S_FALSE when there is no page of that name.
    virtual HRESULT Remove(const VARIANT& name) = 0;
    // S_OK when a page of that name is stored, S_FALSE when none is.
    virtual HRESULT Exists(const VARIANT& name) = 0;
    // A new, editable page read from the stream of that name; STG_E_FILENOTFOUND for none.
    virtual HRESULT Open(const VARIANT& name, IDesignPage** page) = 0;
    // The stored record of a page as it lies in its stream, and a record put back whole
    // under a name (replacing a stream of that name), so that a page copied from one store
    // to another keeps its bytes without being read.
    virtual HRESULT GetPageBytes(const VARIANT& name, QByteArray* bytes) = 0;
    virtual HRESULT PutPageBytes(const VARIANT& name, const QByteArray& bytes) = 0;

protected:
    ~IDesignPageStore() override = default;
};

// The shared read path of a store: readers that only look at a page share one read-only
// copy of it per store and name, read once; storing or removing the name lets it go.
class IDesignPageCache : public IUnknown {
public:
    // mode must be 1 (shared, read-only) and flags 0; otherwise E_INVALIDARG.
    virtual HRESULT OpenShared(const VARIANT& name, std::int32_t mode, std::int32_t flags, IDesignPage** page) = 0;

protected:
    ~IDesignPageCache() override = default;
};

constexpr CLSID CLSID_DesignPageStore = {0x305D0CA6, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IDesignPageStore = {0x305D0CA7, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IDesignPageCache = {0x916CFD02, 0x2A0A, 0x11D3, {0xBD, 0x11, 0x00, 0x60, 0x8C, 0x84, 0xC0, 0x60}};

// Schema word of a page stream.
constexpr std::uint16_t kPageStreamSchema = 0x0100;
