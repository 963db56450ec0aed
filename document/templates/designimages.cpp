// The template's pages in its "@Images" storage.
#include "document/templates/designtemplate.h"

#include "document/templates/designstorageuse_p.h"
#include "document/templates/designstore.h"
#include "document/templates/templateslog.h"
#include "foundation/errors/myexception.h"
#include "oleauto/variantvalue.h"
#include "storage/interfaces.h"

namespace {

// Puts the page under name in the new store: the one in memory, or else the stored one
// copied unchanged from the old store when there is one and it has the name.
void PutPage(IDesignPageStore* store, IDesignPageStore* oldStore, const QString& name, IDesignPage* page)
{
    if (page) {
        StoreDesignPage(store, name, page);
        return;
    }
    // Without an old store, or without the name in it, the new store is left as it is under this
    // name.
    if (!oldStore || !DesignPageExists(oldStore, name))
        return;
    const oleauto::Variant key(name);
    QByteArray bytes;
    CheckEngine(oldStore->GetPageBytes(key.get(), &bytes));
    CheckEngine(store->PutPageBytes(key.get(), bytes));
}

} // namespace

ComPtr<IDesignPage> CDesignTemplate::LoadPage(const QString& name, bool editable)
{
    // Declared first and so destroyed last: the use outlasts the store and the reading of the page
    // below.
    DesignStorageUse use(*this);
    if (!m_storage)
        throw CMyException(E_POINTER, "E_POINTER", "designimages", __LINE__);
    ComPtr<IDesignPageStore> store;
    try {
        store = OpenDesignPageStore(m_storage.Get(), false);
    } catch (const CMyException& error) {
        // The caller learns only that the pages cannot be read; the cause goes to the log.
        qCWarning(lcTemplates) << "The template's pages cannot be opened:" << error.what();
        throw CMyException(E_FAIL, "E_FAIL", "designimages", __LINE__);
    }
    return OpenDesignPage(store.Get(), name, editable);
}

// Records which versions the storage holds and in which form. A single page decides for the
// unsplit form even when halves exist too; a split version needs both halves, and one with only a
// horizontal page gets no entry here.
void CDesignTemplate::ScanVersions(IStorage* storage)
{
    ComPtr<IDesignPageStore> store = OpenDesignPageStore(storage, false);
    for (int version = 0; version < kDesignVersionCount; ++version) {
        const QString single = GetPageName(version);
        // A null name means the template has no such version; for a composite page that is all but
        // the printable one.
        if (single.isNull())
            continue;
        if (DesignPageExists(store.Get(), single)) {
            m_versions[version].split = false;
        } else if (DesignPageExists(store.Get(), GetHorizontalPageName(version))
                   && DesignPageExists(store.Get(), GetVerticalPageName(version))) {
            m_versions[version].split = true;
        }
    }
}

// Brings the new store in line with m_versions: pages of the form in use are put, names of the
// other form removed. Pages not in memory are copied from the old store, if one is given.
void CDesignTemplate::WriteVersions(IStorage* newStorage, IStorage* oldStorage)
{
    ComPtr<IDesignPageStore> store = OpenDesignPageStore(newStorage, true);
    ComPtr<IDesignPageStore> oldStore = oldStorage ? OpenDesignPageStore(oldStorage, false) : nullptr;
    for (int version = 0; version < kDesignVersionCount; ++version) {
        const QString single = GetPageName(version);
        if (single.isNull())
            continue;
        const QString horizontal = GetHorizontalPageName(version);
        const QString vertical = GetVerticalPageName(version);
        const auto entry = m_versions.find(version);
        if (entry == m_versions.end()) {
            // A version no longer in the map loses all three names, or the next ScanVersions could
            // find it again.
            RemoveDesignPage(store.Get(), single);
            RemoveDesignPage(store.Get(), horizontal);
            RemoveDesignPage(store.Get(), vertical);
        } else if (entry->second.split) {
            PutPage(store.Get(), oldStore.Get(), horizontal, entry->second.horizontal.Get());
            PutPage(store.Get(), oldStore.Get(), vertical, entry->second.vertical.Get());
            // A single page left here would make ScanVersions take the version as unsplit, as it
            // looks for that name first.
            RemoveDesignPage(store.Get(), single);
        } else {
            PutPage(store.Get(), oldStore.Get(), single, entry->second.page.Get());
            RemoveDesignPage(store.Get(), horizontal);
            RemoveDesignPage(store.Get(), vertical);
        }
    }
}

// With no old storage, a page that is not in memory stays as the storage already has it.
void CDesignTemplate::WriteImages(IStorage* storage)
{
    WriteVersions(storage, nullptr);
}

void CDesignTemplate::CopyImages(IStorage* newStorage, IStorage* oldStorage)
{
    WriteVersions(newStorage, oldStorage);
}
