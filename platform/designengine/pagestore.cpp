/*
 * Keeps design pages as named streams in an attached storage, each a two-byte schema word followed
 * by the page's own data. Calls on a name first pass through Check, then go on to Write,
 * ReadRecord or Read, or to the storage itself. Beside the storage there is a map of frozen pages
 * that OpenShared fills and reuses. Writing or removing a name drops its entry, and attaching
 * another storage empties the map, so the map does not outlive the streams it was read from.
 */
#include "designengine/pagestore.h"

#include "com/classregistry.h"
#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "designengine/factories_p.h"
#include "designengine/handout_p.h"
#include "imaging/streambytes.h"
#include "oleauto/bstr.h"
#include "storage/comptr.h"
#include "storage/interfaces.h"
#include "storage/storagetypes.h"

#include <QString>

#include <cstring>
#include <map>

namespace designEngine {
namespace {

// Accepts only a non-empty BSTR. The text is copied by its counted length, so the result does not
// depend on the VARIANT afterwards.
bool NameOf(const VARIANT& name, std::u16string* text)
{
    if (name.vt != VT_BSTR || !name.bstrVal || SysStringLen(name.bstrVal) == 0)
        return false;
    *text = std::u16string(reinterpret_cast<const char16_t*>(name.bstrVal), SysStringLen(name.bstrVal));
    return true;
}

class CDesignPageStore final : public MultiInterfaceObject<IDesignPageStore, IDesignPageCache> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        IDesignPageStore* store = this;
        return FindInterface({{IID_IUnknown, store}, {IID_IDesignPageStore, store}, {IID_IDesignPageCache, static_cast<IDesignPageCache*>(this)}},
                             riid, ppv);
    }

    // The new storage is queried into a local first, so an object without IStorage leaves the
    // present storage and its shared pages in use. On success the shared pages go, since they were
    // read from the storage before.
    HRESULT Attach(IUnknown* storage) override
    {
        if (!storage)
            return E_POINTER;
        ComPtr<IStorage> attached;
        const HRESULT hr = storage->QueryInterface(IID_IStorage, reinterpret_cast<void**>(attached.ReleaseAndGetAddressOf()));
        if (FAILED(hr))
            return hr;
        m_storage = attached;
        m_shared.clear();
        return S_OK;
    }

    HRESULT Store(const VARIANT& name, IDesignPage* page, std::int32_t flags) override
    {
        std::u16string text;
        HRESULT hr = Check(name, &text);
        if (FAILED(hr))
            return hr;
        if (!page)
            return E_POINTER;
        if (flags != 0)
            return E_INVALIDARG;
        ComPtr<IElementData> data;
        if (FAILED(hr = page->QueryInterface(IID_IElementData, reinterpret_cast<void**>(data.ReleaseAndGetAddressOf()))))
            return hr;
        // The schema word is copied as it lies in memory: 0x0100 becomes the bytes 00 01 on a
        // little-endian machine.
        QByteArray record(reinterpret_cast<const char*>(&kPageStreamSchema), sizeof kPageStreamSchema);
        QByteArray bytes;
        // The page is serialised completely before Write touches the storage, because creating the
        // stream discards the old content. A page that fails to save leaves the stored one as it
        // was.
        if (FAILED(hr = data->SaveData(&bytes)))
            return hr;
        record.append(bytes);
        return Write(text, record);
    }

    HRESULT GetPageBytes(const VARIANT& name, QByteArray* bytes) override
    {
        if (!bytes)
            return E_POINTER;
        std::u16string text;
        const HRESULT hr = Check(name, &text);
        // The record includes the schema word, so it can be handed to PutPageBytes as it is.
        return FAILED(hr) ? hr : ReadRecord(text, bytes);
    }

    HRESULT PutPageBytes(const VARIANT& name, const QByteArray& bytes) override
    {
        std::u16string text;
        const HRESULT hr = Check(name, &text);
        // The bytes are written without being parsed; a record with a wrong schema is only noticed
        // when the page is opened, as E_DESIGN_BAD_DATA.
        return FAILED(hr) ? hr : Write(text, bytes);
    }

    HRESULT Remove(const VARIANT& name) override
    {
        std::u16string text;
        HRESULT hr = Check(name, &text);
        if (FAILED(hr))
            return hr;
        // Only the map's reference is dropped; a caller still holding the shared page keeps it
        // through its own.
        m_shared.erase(text);
        hr = m_storage->DestroyElement(text.c_str());
        return hr == STG_E_FILENOTFOUND ? S_FALSE : hr;
    }

    // Tests by opening the stream, which is closed again when the local pointer goes. Only a
    // missing stream gives S_FALSE; other failures are passed on, so callers should compare with
    // S_OK and not just use SUCCEEDED.
    HRESULT Exists(const VARIANT& name) override
    {
        std::u16string text;
        HRESULT hr = Check(name, &text);
        if (FAILED(hr))
            return hr;
        ComPtr<IStream> stream;
        hr = m_storage->OpenStream(text.c_str(), STGM_READ | STGM_SHARE_EXCLUSIVE, stream.ReleaseAndGetAddressOf());
        if (hr == STG_E_FILENOTFOUND)
            return S_FALSE;
        return FAILED(hr) ? hr : S_OK;
    }

    HRESULT Open(const VARIANT& name, IDesignPage** page) override
    {
        if (!page)
            return E_POINTER;
        *page = nullptr;
        std::u16string text;
        const HRESULT hr = Check(name, &text);
        // Each call reads a new page, so edits to it do not show in the shared copy or in another
        // opened page.
        return FAILED(hr) ? hr : Read(text, page);
    }

    HRESULT OpenShared(const VARIANT& name, std::int32_t mode, std::int32_t flags, IDesignPage** page) override
    {
        if (!page)
            return E_POINTER;
        *page = nullptr;
        std::u16string text;
        HRESULT hr = Check(name, &text);
        if (FAILED(hr))
            return hr;
        if (mode != 1 || flags != 0)
            return E_INVALIDARG;
        // Indexing inserts an empty entry for a name not yet in the map. The failure path below
        // has to erase it, and must not use this reference afterwards.
        ComPtr<IDesignPage>& shared = m_shared[text];
        if (!shared) {
            ComPtr<IDesignPage> read;
            hr = Read(text, read.ReleaseAndGetAddressOf());
            ComPtr<IElementData> data;
            if (SUCCEEDED(hr))
                hr = read->QueryInterface(IID_IElementData, reinterpret_cast<void**>(data.ReleaseAndGetAddressOf()));
            // Every caller gets the same object, so it is frozen before it enters the map; a page
            // that cannot be frozen is not shared.
            if (SUCCEEDED(hr))
                hr = data->Freeze();
            if (FAILED(hr)) {
                m_shared.erase(text);
                return hr;
            }
            // The map keeps this reference, and the AddRef below gives the caller one of its own.
            shared = read;
        }
        *page = shared.Get();
        (*page)->AddRef();
        return S_OK;
    }

private:
    ~CDesignPageStore() override = default;

    HRESULT Check(const VARIANT& name, std::u16string* text) const
    {
        // Tested before the name, so an unattached store answers E_UNEXPECTED even for a bad name.
        if (!m_storage)
            return E_UNEXPECTED;
        return NameOf(name, text) ? S_OK : E_INVALIDARG;
    }

    HRESULT Write(const std::u16string& name, const QByteArray& record)
    {
        ComPtr<IStream> stream;
        const HRESULT hr = m_storage->CreateStream(name.c_str(), STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                                   stream.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            return hr;
        // Once the stream has been created the old content is gone, so the shared copy is dropped
        // even if the write after it fails. If creation fails, the shared copy stays.
        m_shared.erase(name);
        return qyvImage::WriteAll(stream.Get(), record);
    }

    HRESULT ReadRecord(const std::u16string& name, QByteArray* record)
    {
        ComPtr<IStream> stream;
        // A stream inside a storage can only be opened exclusively, so it is held no longer than
        // this call.
        const HRESULT hr = m_storage->OpenStream(name.c_str(), STGM_READ | STGM_SHARE_EXCLUSIVE, stream.ReleaseAndGetAddressOf());
        return FAILED(hr) ? hr : qyvImage::ReadToEnd(stream.Get(), record);
    }

    // Sets the caller's pointer only in the last step; if anything fails earlier, the partly
    // loaded page is released with the local pointer.
    HRESULT Read(const std::u16string& name, IDesignPage** page)
    {
        QByteArray record;
        HRESULT hr = ReadRecord(name, &record);
        if (FAILED(hr))
            return hr;
        std::uint16_t schema = 0;
        if (record.size() < int(sizeof schema))
            return E_DESIGN_BAD_DATA;
        std::memcpy(&schema, record.constData(), sizeof schema);
        // Only the high byte decides: 0x0100 and 0x0105 are both read, 0x0200 is refused.
        if ((schema >> 8) != (kPageStreamSchema >> 8))
            return E_DESIGN_BAD_DATA;
        ComPtr<IElementData> data;
        if (FAILED(hr = CreateDesignPage(IID_IElementData, reinterpret_cast<void**>(data.ReleaseAndGetAddressOf()))))
            return hr;
        // Loading starts after the two schema bytes, so a record of 10 bytes passes 8 to the page.
        if (FAILED(hr = data->LoadData(record.mid(int(sizeof schema)))))
            return hr;
        return data->QueryInterface(IID_IDesignPage, reinterpret_cast<void**>(page));
    }

    ComPtr<IStorage> m_storage;
    // At most one frozen page per name; entries last until the name is written or removed or
    // another storage is attached.
    std::map<std::u16string, ComPtr<IDesignPage>> m_shared;
};

} // namespace

HRESULT CreateDesignPageStore(REFIID riid, void** ppv)
{
    return CreateObject<CDesignPageStore>(riid, ppv);
}

} // namespace designEngine
