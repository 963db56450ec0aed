// The document's height operations: forwarders to the current back end.

#include "document/thedocument.h"

HeightSettings CTheDocument::GetHeightSettings()
{
    // Default settings stand in when there is no back end, so callers need no check of their own.
    return m_impl ? m_impl->GetHeightSettings() : HeightSettings();
}

void CTheDocument::SetHeightSettings(const HeightSettings& settings)
{
    if (m_impl)
        m_impl->SetHeightSettings(settings);
}

QString CTheDocument::GetSubjectHeight(const CObjectID& subject)
{
    // CItemInfoSource answers the key "height" with this text, even when it is empty.
    return m_impl ? m_impl->GetSubjectHeight(subject) : QString();
}

bool CTheDocument::SetSubjectHeight(const CObjectID& subject, const QString& height)
{
    // False also when there is no back end. SetSubjectFieldValue comes here for its height token.
    return m_impl ? m_impl->SetSubjectHeight(subject, height) : false;
}
