// The document's forwarders of the job's naming, settings and properties: each hands its call
// to the current back end unchanged.

#include "document/thedocument.h"

#include "document/thedocumentimpl.h"

QString CTheDocument::GetPathName()
{
    return m_impl->GetPathName();
}

QString CTheDocument::GetJobTitle()
{
    return m_impl->GetJobTitle();
}

QString CTheDocument::GetJobFileName()
{
    return m_impl->GetJobFileName();
}

bool CTheDocument::IsDatabaseJob()
{
    return m_impl->IsDatabaseJob();
}

bool CTheDocument::HasIndexedImages(std::int32_t imageSet)
{
    return m_impl->HasIndexedImages(imageSet);
}

bool CTheDocument::IsImageSetIndexed(std::int32_t imageSet)
{
    return m_impl && m_impl->IsImageSetIndexed(imageSet);
}

QString CTheDocument::GetTemplateFolder()
{
    return m_impl->GetTemplateFolder();
}

void CTheDocument::SetTemplateFolder(const QString& path)
{
    m_impl->SetTemplateFolder(path);
}

CDesigns* CTheDocument::GetDesigns()
{
    return m_impl->Designs();
}
