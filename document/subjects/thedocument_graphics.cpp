// The document's graphic operations, handed to the back end of the open job.

#include "document/thedocument.h"

#include "document/thedocumentimpl.h"

QString CTheDocument::AddGraphic(const CGraphic& graphic, const QString& source)
{
    return m_impl ? m_impl->AddGraphic(graphic, source) : QString();
}

void CTheDocument::RemoveGraphic(const QString& key)
{
    if (m_impl)
        m_impl->RemoveGraphic(key);
}

QString CTheDocument::GetGraphicSource(const QString& key)
{
    return m_impl ? m_impl->GetGraphicSource(key) : QString();
}

QString CTheDocument::LocateFieldFile(const QString& name)
{
    return m_impl ? m_impl->LocateFieldFile(name) : QString();
}
