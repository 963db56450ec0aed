/*
 * Keeps a template's pages in memory by version and changes them there, reading from storage only
 * when a page is asked for. The template's page getters end in PageIn, which turns version and
 * slot into a stored name and hands out the page kept in m_versions or loads it. Operations that
 * create, split or merge pages work on clones and set m_modified. Storage access is counted, so
 * nested operations share one open storage.
 */
#include "document/templates/designtemplate.h"

#include "document/templates/designevents.h"
#include "document/templates/designsizepresets.h"
#include "document/templates/designstore.h"
#include "foundation/errors/myexception.h"

#include <array>

namespace {

// The stored names of each version's pages: single, horizontal, vertical.
constexpr std::array<std::array<const char16_t*, 3>, kDesignVersionCount> kPageNames{{
    {u"Default", u"Horizontal", u"Vertical"},
    {u"Preview", u"Preview-Horizontal", u"Preview-Vertical"},
    {u"Customer", u"Customer-Horizontal", u"Customer-Vertical"},
    {u"Customize", u"Customize-Horizontal", u"Customize-Vertical"},
}};

// The version is the row and the slot the column: version 1 with slot 2 gives "Preview-Vertical".
// A version outside the table gives a null name, which PageIn answers with a null page; the slot
// is not checked and must be 0 to 2.
QString PageNameOf(int version, int slot)
{
    if (version < 0 || version >= kDesignVersionCount)
        return {};
    return QString::fromUtf16(kPageNames[std::size_t(version)][std::size_t(slot)]);
}

// Returns a reference, so PageIn can put a freshly loaded page into the slot. The numbers follow
// the order of Slot: 0 single, 1 horizontal, 2 vertical.
ComPtr<IDesignPage>& SlotOf(VersionPages& pages, int slot)
{
    return slot == 0 ? pages.page : slot == 1 ? pages.horizontal : pages.vertical;
}

ComPtr<IDesignPage> ClonePage(IDesignPage* page)
{
    ComPtr<IDesignElement> element = ElementOfPage(page);
    ComPtr<IDesignElement> copy;
    CheckEngine(element->Clone(copy.ReleaseAndGetAddressOf()));
    return PageOfElement(copy.Get());
}

} // namespace

ComPtr<IDesignPage> CDesign::GetHorizontalPage(bool)
{
    throw CMyException(E_FAIL, "E_FAIL", "design", __LINE__);
}

ComPtr<IDesignPage> CDesign::GetVerticalPage(bool)
{
    throw CMyException(E_FAIL, "E_FAIL", "design", __LINE__);
}

CDesignTemplate::CDesignTemplate() = default;
CDesignTemplate::~CDesignTemplate() = default;

bool CDesignTemplate::HasOrientationPages(int version) const
{
    const auto entry = m_versions.find(version);
    return entry != m_versions.end() && entry->second.split;
}

QString CDesignTemplate::GetPageName(int version) const
{
    return PageNameOf(version, 0);
}

QString CDesignTemplate::GetHorizontalPageName(int version) const
{
    return PageNameOf(version, 1);
}

QString CDesignTemplate::GetVerticalPageName(int version) const
{
    return PageNameOf(version, 2);
}

QString CDesignTemplate::NameOf(int version, Slot slot) const
{
    switch (slot) {
    case Slot::Single: return GetPageName(version);
    case Slot::Horizontal: return GetHorizontalPageName(version);
    case Slot::Vertical: break;
    }
    return GetVerticalPageName(version);
}

ComPtr<IDesignPage> CDesignTemplate::PageIn(int version, Slot slot, bool editable)
{
    const QString name = NameOf(version, slot);
    if (name.isNull())
        return nullptr;
    // A template opened without write access hands out editable pages of their own, so
    // that edits never reach what the others share.
    if (!m_writable && editable)
        return LoadPage(name, editable);
    ComPtr<IDesignPage>& page = SlotOf(m_versions[version], int(slot));
    // In a writable template even a page asked for viewing is loaded editable, because later
    // requests to edit it get this same object.
    if (!page)
        page = LoadPage(name, m_writable || editable);
    return page;
}

ComPtr<IDesignPage> CDesignTemplate::GetPage(int version, bool editable)
{
    return PageIn(version, Slot::Single, editable);
}

ComPtr<IDesignPage> CDesignTemplate::GetHorizontalPage(int version, bool editable)
{
    return PageIn(version, Slot::Horizontal, editable);
}

ComPtr<IDesignPage> CDesignTemplate::GetVerticalPage(int version, bool editable)
{
    return PageIn(version, Slot::Vertical, editable);
}

void CDesignTemplate::MakeVersion(int version)
{
    // Every page of the printable version is copied, also those not read yet: a page left
    // out would be missing from the new version, and the next save would drop it.
    VersionPages& printable = m_versions[kVersionPrintable];
    const bool split = printable.split;
    // Built aside and moved in only once the clones exist, so a page that fails to load leaves any
    // earlier version of that number intact.
    VersionPages made;
    made.split = split;
    if (split) {
        made.horizontal = ClonePage(GetHorizontalPage(kVersionPrintable, false).Get());
        made.vertical = ClonePage(GetVerticalPage(kVersionPrintable, false).Get());
    } else {
        made.page = ClonePage(GetPage(kVersionPrintable, false).Get());
    }
    m_versions[version] = std::move(made);
    m_modified = true;
}

void CDesignTemplate::DiscardVersion(int version)
{
    m_versions.erase(version);
    m_modified = true;
}

void CDesignTemplate::MakeOrientationPages(int version, bool rotate)
{
    const auto entry = m_versions.find(version);
    if (entry == m_versions.end())
        return;
    ComPtr<IDesignPage> blank = NewBlankPage();
    VersionPages& pages = entry->second;
    // The single page must have been read already. A version that is split has no single page
    // either, so it ends here too.
    if (!pages.page)
        throw CMyException(E_POINTER, "E_POINTER", "design", __LINE__);
    PageExtent extent;
    CheckEngine(ElementOfPage(pages.page.Get())->GetExtent(&extent));
    // With rotate, a 100 by 50 page gives a 50 by 100 blank; that is taller than wide, so the
    // blank becomes the vertical page and the copy the horizontal one.
    if (rotate)
        std::swap(extent.width, extent.height);
    CheckEngine(ElementOfPage(blank.Get())->SetExtent(extent));
    ComPtr<IDesignPage> copy = ClonePage(pages.page.Get());
    if (extent.width >= extent.height) {
        pages.horizontal = blank;
        pages.vertical = copy;
    } else {
        pages.vertical = blank;
        pages.horizontal = copy;
    }
    pages.page = nullptr;
    pages.split = true;
    m_modified = true;
}

void CDesignTemplate::KeepOrientationPage(int version, Slot slot)
{
    const auto entry = m_versions.find(version);
    // The page to keep must be in memory: one that is not read yet throws here rather than being
    // loaded.
    if (entry == m_versions.end() || !SlotOf(entry->second, int(slot)))
        throw CMyException(E_POINTER, "E_POINTER", "design", __LINE__);
    VersionPages& pages = entry->second;
    const ComPtr<IDesignPage> kept = SlotOf(pages, int(slot));
    pages.page = ClonePage(kept.Get());
    pages.horizontal = nullptr;
    pages.vertical = nullptr;
    pages.split = false;
    m_modified = true;
}

void CDesignTemplate::KeepHorizontalPage(int version)
{
    KeepOrientationPage(version, Slot::Horizontal);
}

void CDesignTemplate::KeepVerticalPage(int version)
{
    KeepOrientationPage(version, Slot::Vertical);
}

void CDesignTemplate::SetCutMarks(const CCutMarks& marks)
{
    if (marks == m_cutMarks)
        return;
    m_cutMarks = marks;
    // Set after the assignment, which could otherwise overwrite the flag with the one in marks.
    m_cutMarks.m_modified = true;
    m_modified = true;
}

void CDesignTemplate::New()
{
    // An open template announces its close while its old pages and header are still in place; the
    // pair of events at the end comes when the new state is complete.
    if (m_open) {
        Fire<DesignFileCloseEvent>();
        m_open = false;
    }
    const PageExtent extent = GetDesignSizePreset(GetKind());
    m_versions.clear();
    ComPtr<IDesignPage> page = NewBlankPage();
    CheckEngine(ElementOfPage(page.Get())->SetExtent(extent));
    m_versions[kVersionPrintable].page = page;
    m_source = {};
    m_openStorage = nullptr;
    m_description.clear();
    m_key.clear();
    m_priceCode.clear();
    m_sizeCode.clear();
    m_itemTags.clear();
    m_defaultItem.clear();
    m_component = false;
    m_cutMarks.Reset();
    m_open = true;
    m_new = true;
    m_writable = true;
    m_readOnlyStorage = false;
    m_templateId = QUuid::createUuid();
    m_saveCount = 0;
    Fire<DesignFileCloseEvent>();
    Fire<DesignFileNewEvent>();
}

void CDesignTemplate::Close()
{
    if (m_open)
        Fire<DesignFileCloseEvent>();
    m_openStorage = nullptr;
    m_open = false;
}

void CDesignTemplate::SetStorageOpener(StorageOpener opener, bool readOnlyStorage)
{
    m_openStorage = std::move(opener);
    m_readOnlyStorage = readOnlyStorage;
    m_writable = !readOnlyStorage;
}

void CDesignTemplate::AcquireStorage()
{
    // Only the first user opens the storage. Two nested uses count 1, 2, 1, 0: it opens at the
    // first step and is let go at the last.
    if (++m_storageUsers > 1)
        return;
    try {
        if (m_openStorage)
            m_storage = m_openStorage(!m_readOnlyStorage);
    } catch (...) {
        // The destructor of DesignStorageUse does not run when its constructor throws, so the
        // count is taken back here; left at 1, it would make later calls return without opening
        // anything.
        --m_storageUsers;
        throw;
    }
}

void CDesignTemplate::ReleaseStorage()
{
    // The first test keeps a surplus release from driving the count below zero.
    if (m_storageUsers > 0 && --m_storageUsers == 0)
        m_storage = nullptr;
}
