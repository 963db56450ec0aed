/*
 * Wraps the design engine's COM calls so that failures surface as exceptions and results as owning
 * pointers. OpenDesignPageStore binds an engine store to the "@Images" storage, and the page
 * functions then find, open, replace or remove pages in it by name, testing with DesignPageExists
 * first. Engine failures go through CheckEngine, whereas the template's own checks raise
 * CMyException.
 */
#include "document/templates/designstore.h"

#include "com/errorinfo.h"
#include "designengine/engineobject.h"
#include "foundation/errors/myexception.h"
#include "oleauto/variantvalue.h"
#include "storage/interfaces.h"
#include "storage/storagetypes.h"

void CheckEngine(HRESULT hr)
{
    if (FAILED(hr))
        ThrowComError(hr);
}

ComPtr<IDesignPage> NewBlankPage()
{
    return MakeEngineObject<IDesignPage>(CLSID_DesignPage, IID_IDesignPage);
}

// Page and element are two interfaces of one engine object, so this hands out another reference to
// the page, not a copy.
ComPtr<IDesignElement> ElementOfPage(IDesignPage* page)
{
    ComPtr<IDesignElement> element;
    CheckEngine(page->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf())));
    return element;
}

ComPtr<IDesignPage> PageOfElement(IDesignElement* element)
{
    ComPtr<IDesignPage> page;
    CheckEngine(element->QueryInterface(IID_IDesignPage, reinterpret_cast<void**>(page.ReleaseAndGetAddressOf())));
    return page;
}

ComPtr<IDesignPageStore> OpenDesignPageStore(IStorage* storage, bool create)
{
    if (!storage)
        throw CMyException(E_POINTER, "E_POINTER", "designimages", __LINE__);
    STATSTG stat;
    // STATFLAG_NONAME keeps Stat from allocating the name, which would have to be freed here.
    HRESULT hr = storage->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr))
        throw CMyException(hr, "Stat", "designimages", __LINE__);
    // STGM_READ is zero, so reading is recognised by neither write bit being set. "@Images" is
    // then opened with the access its parent has.
    const bool writable = (stat.grfMode & (STGM_WRITE | STGM_READWRITE)) != 0;
    ComPtr<IStorage> images;
    hr = storage->OpenStorage(u"@Images", STGM_SHARE_EXCLUSIVE | (writable ? STGM_READWRITE : STGM_READ),
                              images.ReleaseAndGetAddressOf());
    if (hr == STG_E_FILENOTFOUND && create)
        hr = storage->CreateStorage(u"@Images", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                    images.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw CMyException(hr, "@Images", "designimages", __LINE__, QStringList{QStringLiteral("@Images")});
    ComPtr<IDesignPageStore> store = MakeEngineObject<IDesignPageStore>(CLSID_DesignPageStore, IID_IDesignPageStore);
    CheckEngine(store->Attach(images.Get()));
    return store;
}

bool DesignPageExists(IDesignPageStore* store, const QString& name)
{
    const HRESULT hr = store->Exists(oleauto::Variant(name).get());
    CheckEngine(hr);
    // Exists can answer no with a success code other than S_OK, so passing CheckEngine alone does
    // not mean the page is there.
    return hr == S_OK;
}

ComPtr<IDesignPage> OpenDesignPage(IDesignPageStore* store, const QString& name, bool editable)
{
    if (!DesignPageExists(store, name))
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", "designimages", __LINE__);
    const oleauto::Variant key(name);
    ComPtr<IDesignPage> page;
    ComPtr<IDesignPageCache> cache;
    HRESULT hr = S_OK;
    // A page to be edited comes from Open; one to look at goes through the shared cache when the
    // store offers that interface, else through Open as well.
    if (!editable
        && SUCCEEDED(store->QueryInterface(IID_IDesignPageCache, reinterpret_cast<void**>(cache.ReleaseAndGetAddressOf()))))
        hr = cache->OpenShared(key.get(), 1, 0, page.ReleaseAndGetAddressOf());
    else
        hr = store->Open(key.get(), page.ReleaseAndGetAddressOf());
    if (hr == E_DESIGN_BAD_DATA)
        throw CMyException(hr, QStringLiteral("The template's page \"%1\" is damaged and cannot be read.").arg(name));
    CheckEngine(hr);
    return page;
}

void RemoveDesignPage(IDesignPageStore* store, const QString& name)
{
    if (DesignPageExists(store, name))
        CheckEngine(store->Remove(oleauto::Variant(name).get()));
}

void StoreDesignPage(IDesignPageStore* store, const QString& name, IDesignPage* page)
{
    // A version without stored pages has a null name and is refused; an empty but non-null name
    // passes this test.
    if (name.isNull())
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", "designimages", __LINE__);
    RemoveDesignPage(store, name);
    CheckEngine(store->Store(oleauto::Variant(name).get(), page, 0));
}

ComPtr<IStream> OpenDesignStreamForWriting(IStorage* storage, const char16_t* name, bool readOnlyStorage)
{
    if (!storage)
        throw CMyException(E_POINTER, "E_POINTER", "designstore", __LINE__);
    ComPtr<IStream> stream;
    // An existing stream is not cut: data shorter than before leaves the old tail in place unless
    // the caller sets the size.
    HRESULT hr = storage->OpenStream(name, STGM_SHARE_EXCLUSIVE | (readOnlyStorage ? STGM_READ : STGM_READWRITE),
                                     stream.ReleaseAndGetAddressOf());
    if (hr == STG_E_FILENOTFOUND)
        hr = storage->CreateStream(name, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, stream.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw CMyException(hr, "hr", "designstore", __LINE__, {QString::fromUtf16(name)});
    return stream;
}
