/*
 * Two values are kept in step here: SetVersion first settles which version is edited, and
 * ApplySelectorRule then fits the page selector to that version's split. The constructor runs the
 * same rule, so the starting page already matches version 0.
 */
#include "design/designproxy.h"

#include "document/templates/design.h"
#include "foundation/events/eventbus.h"

CDesignProxy::CDesignProxy(std::unique_ptr<CDesign> design) : m_design(std::move(design))
{
    ApplySelectorRule();
}

CDesignProxy::~CDesignProxy() = default;

EventSource* CDesignProxy::GetEventSource() const
{
    return dynamic_cast<EventSource*>(m_design.get());
}

bool CDesignProxy::VersionIsSplit() const
{
    return m_design && m_design->HasOrientationPages(m_version);
}

void CDesignProxy::SetVersion(int version)
{
    // Range is tested before HasVersion, which therefore never sees a negative or too large
    // number; -1 becomes kVersionPrintable.
    const bool known = version == kVersionPrintable
        || (version > kVersionPrintable && version < kDesignVersionCount && m_design && m_design->HasVersion(version));
    m_version = known ? version : kVersionPrintable;
    ApplySelectorRule();
}

void CDesignProxy::SetPageSelector(int selector)
{
    m_pageSelector = VersionIsSplit() ? selector : kPageSingle;
}

void CDesignProxy::ApplySelectorRule()
{
    const bool split = VersionIsSplit();
    if (!split)
        m_pageSelector = kPageSingle;
    else if (m_pageSelector == kPageSingle)
        m_pageSelector = kPageHorizontal;
}
