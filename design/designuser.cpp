/*
 * Binds a window to the shared proxy and carries out the menu commands on it. A command first
 * changes the template, then moves the proxy's version or page, and fires the event last, so that
 * sinks read the new state when they are told. Queries go straight to the proxy and fall back to
 * the printable version and the single page without one.
 */
#include "design/designuser.h"

#include "design/designeditevents.h"
#include "document/templates/design.h"

CDesignUser::CDesignUser(std::shared_ptr<CDesignProxy> proxy) : m_proxy(std::move(proxy))
{
    Connect();
}

CDesignUser::~CDesignUser()
{
    Disconnect();
}

void CDesignUser::Connect()
{
    // The source is remembered so that Disconnect addresses the very object this sink was
    // connected to.
    m_source = m_proxy ? m_proxy->GetEventSource() : nullptr;
    if (m_source)
        m_source->Connect(this);
}

void CDesignUser::Disconnect()
{
    if (m_source)
        m_source->Disconnect(this);
    m_source = nullptr;
}

void CDesignUser::SetProxy(std::shared_ptr<CDesignProxy> proxy)
{
    // The old source must be left before the proxy is replaced: this may be its last holder, and
    // its template would go with it.
    Disconnect();
    m_proxy = std::move(proxy);
    Connect();
}

CDesign* CDesignUser::GetDesign() const
{
    return m_proxy ? m_proxy->GetDesign() : nullptr;
}

int CDesignUser::GetVersion() const
{
    return m_proxy ? m_proxy->GetVersion() : kVersionPrintable;
}

int CDesignUser::GetPageSelector() const
{
    return m_proxy ? m_proxy->GetPageSelector() : kPageSingle;
}

bool CDesignUser::HasOrientationPages() const
{
    const CDesign* design = GetDesign();
    return design && design->HasOrientationPages(GetVersion());
}

ComPtr<IDesignPage> CDesignUser::GetCurrentPage(bool editable) const
{
    CDesign* design = GetDesign();
    if (!design)
        return {};
    switch (GetPageSelector()) {
    case kPageSingle:
        return design->GetPage(GetVersion(), editable);
    case kPageHorizontal:
        return design->GetHorizontalPage(GetVersion(), editable);
    case kPageVertical:
        return design->GetVerticalPage(GetVersion(), editable);
    // The proxy stores any selector it is given for a split version, so a number outside the three
    // pages can arrive here and yields null.
    default:
        return {};
    }
}

bool CDesignUser::CanUseOrientationPages() const
{
    const CDesign* design = GetDesign();
    if (!design)
        return false;
    const int version = GetVersion();
    return version == kVersionPreview || version == kVersionCustomer || design->CanHaveOrientationPages();
}

void CDesignUser::FireVersionChanged()
{
    if (EventSource* source = m_proxy ? m_proxy->GetEventSource() : nullptr)
        source->Fire<DesignEditVersionChanged>();
}

// The change has to come before SetVersion, which turns a version the template does not yet have
// into 0. The discard commands pass kVersionPrintable, which is accepted in any case.
void CDesignUser::ChangeVersion(void (CDesign::*change)(), int version)
{
    CDesign* design = GetDesign();
    if (!design)
        return;
    (design->*change)();
    m_proxy->SetVersion(version);
    FireVersionChanged();
}

void CDesignUser::MakePreviewVersion()
{
    ChangeVersion(&CDesign::MakePreviewVersion, kVersionPreview);
}

void CDesignUser::MakeCustomerVersion()
{
    ChangeVersion(&CDesign::MakeCustomerVersion, kVersionCustomer);
}

void CDesignUser::MakeCustomizeVersion()
{
    ChangeVersion(&CDesign::MakeCustomizeVersion, kVersionCustomize);
}

void CDesignUser::DiscardPreviewVersion()
{
    ChangeVersion(&CDesign::DiscardPreviewVersion, kVersionPrintable);
}

void CDesignUser::DiscardCustomerVersion()
{
    ChangeVersion(&CDesign::DiscardCustomerVersion, kVersionPrintable);
}

void CDesignUser::DiscardCustomizeVersion()
{
    ChangeVersion(&CDesign::DiscardCustomizeVersion, kVersionPrintable);
}

void CDesignUser::OpenVersion(int version)
{
    if (!m_proxy)
        return;
    m_proxy->SetVersion(version);
    FireVersionChanged();
}

void CDesignUser::MakeOrientationPages()
{
    CDesign* design = GetDesign();
    if (!design)
        return;
    design->MakeOrientationPages(GetVersion(), !design->OrientationPagesKeepSize());
    // Only takes effect once the version is split, hence after MakeOrientationPages.
    m_proxy->SetPageSelector(kPageHorizontal);
    FireVersionChanged();
}

void CDesignUser::KeepOrientationPage()
{
    CDesign* design = GetDesign();
    if (!design)
        return;
    if (GetPageSelector() == kPageHorizontal)
        design->KeepHorizontalPage(GetVersion());
    else
        design->KeepVerticalPage(GetVersion());
    // When the version is no longer split, SetPageSelector stores the single page despite the
    // argument.
    m_proxy->SetPageSelector(kPageHorizontal);
    FireVersionChanged();
}

void CDesignUser::ShowOrientationPage(int selector)
{
    if (!m_proxy)
        return;
    m_proxy->SetPageSelector(selector);
    FireVersionChanged();
}
