#pragma once

#include "document/templates/cutmarks.h"
#include "document/templates/design.h"
#include "document/templates/designsource.h"
#include "foundation/events/eventbus.h"
#include "storage/interfaces.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>

class QWidget;

// A design being edited: adds the editing queries and the names its pages are stored under.
class CDesignInstance : public CDesign, public EventSource {
public:
    virtual bool IsResizable() const { return false; }
    virtual bool IsEditable() const { return false; }
    virtual bool IsNew() const { return false; }
    virtual void SetCutMarks(const CCutMarks& marks) { (void)marks; }
    // The names of a version's pages in the template's "@Images"; null texts for a version
    // that has no stored pages.
    virtual QString GetPageName(int version) const { (void)version; return {}; }
    virtual QString GetHorizontalPageName(int version) const { (void)version; return {}; }
    virtual QString GetVerticalPageName(int version) const { (void)version; return {}; }
};

// The pages of one version: a single page, or (split) a horizontal and a vertical one. A
// null page is one not read yet, not one that is missing.
struct VersionPages {
    bool split = false;
    ComPtr<IDesignPage> page;
    ComPtr<IDesignPage> horizontal;
    ComPtr<IDesignPage> vertical;
};

// A design template: its versions and their pages, cut marks, header properties and the
// storage its pages are read from. Each kind (designkinds.h) fixes its id and capabilities.
// User-interface thread only. Failing operations raise CMyException (or the engine's
// ComError) and leave what they had done up to the failing step.
class CDesignTemplate : public CDesignInstance {
public:
    CDesignTemplate();
    ~CDesignTemplate() override;

    using CDesign::GetHorizontalPage;
    using CDesign::GetPage;
    using CDesign::GetVerticalPage;
    using CDesign::HasOrientationPages;

    bool HasOrientationPages(int version) const override;
    bool HasOrientationPages() const override { return HasOrientationPages(kVersionPrintable); }
    ComPtr<IDesignPage> GetPage(bool editable) override { return GetPage(kVersionPrintable, editable); }
    ComPtr<IDesignPage> GetPage(int version, bool editable) override;
    ComPtr<IDesignPage> GetDefaultPage(bool editable) override { return GetPage(editable); }
    ComPtr<IDesignPage> GetHorizontalPage(int version, bool editable) override;
    ComPtr<IDesignPage> GetHorizontalPage(bool editable) override { return GetHorizontalPage(kVersionPrintable, editable); }
    ComPtr<IDesignPage> GetVerticalPage(int version, bool editable) override;
    ComPtr<IDesignPage> GetVerticalPage(bool editable) override { return GetVerticalPage(kVersionPrintable, editable); }
    bool HasVersion(int version) const override { return m_versions.count(version) != 0; }
    void MakeOrientationPages(int version, bool rotate) override;
    void KeepHorizontalPage(int version) override;
    void KeepVerticalPage(int version) override;
    void MakePreviewVersion() override { MakeVersion(kVersionPreview); }
    void DiscardPreviewVersion() override { DiscardVersion(kVersionPreview); }
    void MakeCustomerVersion() override { MakeVersion(kVersionCustomer); }
    void DiscardCustomerVersion() override { DiscardVersion(kVersionCustomer); }
    void MakeCustomizeVersion() override { MakeVersion(kVersionCustomize); }
    void DiscardCustomizeVersion() override { DiscardVersion(kVersionCustomize); }
    const CCutMarks& GetCutMarks() const override { return m_cutMarks; }

    bool IsResizable() const override { return true; }
    bool IsEditable() const override { return true; }
    bool IsNew() const override { return m_new; }
    // Marks that equal the current ones change nothing; others are taken, flagged as
    // changed, and the template is modified.
    void SetCutMarks(const CCutMarks& marks) override;
    QString GetPageName(int version) const override;
    QString GetHorizontalPageName(int version) const override;
    QString GetVerticalPageName(int version) const override;

    // A new, open template: one blank printable page of the kind's remembered size, empty
    // header, default cut marks, a fresh id. Fires DesignFileCloseEvent, then
    // DesignFileNewEvent (and a close first when the template was open).
    void New();
    bool IsOpen() const { return m_open; }
    // Fires DesignFileCloseEvent when open; pages, header and cut marks stay until the next
    // New or open.
    void Close();

    // Opens the template the source holds: header, attributes, versions and cut marks; pages
    // are read when first asked for. Writable falls back to read-only when the storage
    // cannot be written. A failure leaves the template closed.
    void Open(const DesignSource& source, bool writable);
    // Writes the template over the file it came from, or, when it has none, as SaveAs does;
    // false when it is not open or the user cancels.
    bool Save(QWidget* parent);
    // Asks for a file in the template file dialog and writes the template there (SaveTo).
    bool SaveAs(QWidget* parent);
    // Writes the template to the file; the same file as its source is a save in place.
    // Either way the whole template goes to a new file that takes the old one's place only
    // when it is complete: a failure leaves the old file as it was, the template modified
    // and its source unchanged. False when the template is not open.
    bool SaveTo(const DesignSource& target);
    const DesignSource& GetSource() const { return m_source; }

    // The streams of a template storage.
    void WriteHeader(IStorage* storage);
    void ReadAttributes(IStorage* storage);
    void WriteAttributes(IStorage* storage);
    // Everything into the template's own storage; into a new one, with the pages not read
    // copied from the old one.
    void WriteAll(IStorage* storage);
    void CopyAll(IStorage* newStorage, IStorage* oldStorage);

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // Where the pages are read from: the opener gives the template's storage, open for
    // writing when asked and allowed. The file code sets it when it opens or saves a file.
    using StorageOpener = std::function<ComPtr<IStorage>(bool writable)>;
    void SetStorageOpener(StorageOpener opener, bool readOnlyStorage);
    // Keeps the template's storage open while pages may be read from or written to it; each
    // AcquireStorage is matched by a ReleaseStorage. A failing open passes on.
    void AcquireStorage();
    void ReleaseStorage();
    // The kept storage with a reference; null when none is kept.
    ComPtr<IStorage> GetStorage() const { return m_storage; }

    // The page of that name from the template's "@Images" (editable: a page of its own;
    // otherwise it may be the store's shared read-only copy). E_POINTER without a storage,
    // E_FAIL when "@Images" cannot be opened, E_INVALIDARG for a name not stored.
    ComPtr<IDesignPage> LoadPage(const QString& name, bool editable);
    // Rebuilds the version list from the names stored in "@Images"; no page is read.
    void ScanVersions(IStorage* storage);
    // Writes the pages in memory into the template's own storage and removes the names of
    // versions and splits that no longer exist; pages not read stay as stored.
    void WriteImages(IStorage* storage);
    // The same into a new storage, copying the pages not read from the old one unchanged.
    void CopyImages(IStorage* newStorage, IStorage* oldStorage);

    // The "@CutMarks" stream: a missing one gives the default record.
    void LoadCutMarksStream(IStorage* storage);
    // Writes the record when it changed (or when forced) and clears its changed flag.
    void SaveCutMarksStream(IStorage* storage, bool force);

    // Header properties, kept for the file code and the properties dialog.
    QString m_description;
    QString m_key;
    QString m_priceCode;
    QString m_sizeCode;
    QString m_itemTags;
    QString m_defaultItem;
    bool m_component = false;
    QUuid m_templateId;
    std::uint32_t m_saveCount = 0;

protected:
    const std::map<int, VersionPages>& Versions() const { return m_versions; }

private:
    // Which page of a version a getter works on.
    enum class Slot { Single, Horizontal, Vertical };
    ComPtr<IDesignPage> PageIn(int version, Slot slot, bool editable);
    QString NameOf(int version, Slot slot) const;
    void MakeVersion(int version);
    void DiscardVersion(int version);
    void KeepOrientationPage(int version, Slot slot);
    void WriteVersions(IStorage* newStorage, IStorage* oldStorage);

    bool m_modified = false;
    bool m_open = false;
    bool m_new = false;
    bool m_writable = true;
    bool m_readOnlyStorage = false;
    CCutMarks m_cutMarks;
    std::map<int, VersionPages> m_versions;
    DesignSource m_source;
    StorageOpener m_openStorage;
    ComPtr<IStorage> m_storage;
    int m_storageUsers = 0;
};
