// The document's order operations: the retouch mark and the orders text forwarded to the
// back end.

#include "document/thedocument.h"

bool CTheDocument::GetRetouchPending(const CObjectRef& object)
{
    return m_impl && m_impl->GetRetouchPending(object);
}

void CTheDocument::SetRetouchPending(const CObjectRef& object, bool pending, std::int32_t)
{
    // Marking from the document never completes the request: its row stays waiting.
    if (m_impl)
        m_impl->SetRetouchPending(object, pending, false);
}

QString CTheDocument::GetOrdersText(const CObjectRef& object, const QString& orderSetFilter)
{
    return m_impl ? m_impl->GetOrdersText(object, orderSetFilter) : QString();
}
