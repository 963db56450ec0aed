// The document's mask operations, forwarded to the back end.

#include "document/thedocument.h"

CObjectID CTheDocument::AddMask(qyvImage::IImage* bitmap, const QString& code)
{
    // The caller's bitmap stays alive while the back end works on it.
    const ComPtr<qyvImage::IImage> held(bitmap);
    return m_impl ? m_impl->AddMask(held.Get(), code) : CObjectID();
}

QString CTheDocument::GetMaskCode(const CObjectID& mask)
{
    return m_impl ? m_impl->GetMaskCode(mask) : QString();
}
