// The document's aspect-ratio operations, forwarded to the back end.

#include "document/thedocument.h"

#include "document/images/aspectratios.h"

const AspectRatioSet& CTheDocument::GetAspectRatios(std::int32_t imageType)
{
    // The result is a reference, so the empty set must outlive the call; it is static and shared
    // by the calls made without a back end.
    static const AspectRatioSet none;
    return m_impl ? m_impl->GetAspectRatios(imageType) : none;
}

void CTheDocument::SetAspectRatios(std::int32_t imageType, const AspectRatioSet& set)
{
    if (m_impl)
        m_impl->SetAspectRatios(imageType, set);
}

bool CTheDocument::EditAspectRatios(QWidget* parent, bool& solidLines)
{
    // Without a back end the answer is false and solidLines keeps the caller's value.
    return m_impl && m_impl->EditAspectRatios(parent, solidLines);
}
