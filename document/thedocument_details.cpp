// The document's detail operations, each forwarded to the back end.

#include "document/thedocument.h"

#include "document/backendhost.h"
#include "document/detailfieldset.h"
#include "document/details/detailsvalues.h"
#include "document/thedocumentimpl.h"

const DetailFields& CTheDocument::GetFolderDetailFields()
{
    return GetDetailFieldSet().FolderFields;
}

const DetailFields& CTheDocument::GetSubjectDetailFields()
{
    return GetDetailFieldSet().ItemFields;
}

const DetailFields& CTheDocument::GetFamilyDetailFields()
{
    return GetDetailFieldSet().FamilyFields;
}

const DetailFields& CTheDocument::GetImageDetailFields()
{
    return GetDetailFieldSet().ImageFields;
}

const DetailTagCodes& CTheDocument::GetFolderTagCodes()
{
    return GetDetailFieldSet().FolderTagCodes;
}

const DetailTagCodes& CTheDocument::GetSubjectTagCodes()
{
    return GetDetailFieldSet().ItemTagCodes;
}

const DetailTagCodes& CTheDocument::GetFamilyTagCodes()
{
    return GetDetailFieldSet().FamilyTagCodes;
}

const DetailTagCodes& CTheDocument::GetImageTagCodes()
{
    return GetDetailFieldSet().ImageTagCodes;
}

void CTheDocument::SetJobDetailFields(const DetailFields& fields)
{
    if (m_impl)
        m_impl->SetJobDetailFields(fields);
}

void CTheDocument::SetFolderDetailFields(const DetailFields& fields)
{
    if (m_impl)
        m_impl->SetFolderDetailFields(fields);
}

void CTheDocument::SetSubjectDetailFields(const DetailFields& fields)
{
    if (m_impl)
        m_impl->SetSubjectDetailFields(fields);
}

void CTheDocument::SetFamilyDetailFields(const DetailFields& fields)
{
    if (m_impl)
        m_impl->SetFamilyDetailFields(fields);
}

void CTheDocument::SetImageDetailFields(const DetailFields& fields)
{
    if (m_impl)
        m_impl->SetImageDetailFields(fields);
}

void CTheDocument::SetFolderTagCodes(const DetailTagCodes& codes)
{
    if (m_impl)
        m_impl->SetFolderTagCodes(codes);
}

void CTheDocument::SetSubjectTagCodes(const DetailTagCodes& codes)
{
    if (m_impl)
        m_impl->SetSubjectTagCodes(codes);
}

void CTheDocument::SetFamilyTagCodes(const DetailTagCodes& codes)
{
    if (m_impl)
        m_impl->SetFamilyTagCodes(codes);
}

void CTheDocument::SetImageTagCodes(const DetailTagCodes& codes)
{
    if (m_impl)
        m_impl->SetImageTagCodes(codes);
}

void CTheDocument::SetJobDetails(const DetailValues& values)
{
    if (m_impl)
        m_impl->SetJobDetails(values);
}

std::set<QString> CTheDocument::GetJobTags()
{
    return m_impl ? m_impl->GetJobTags() : std::set<QString>();
}

void CTheDocument::SetJobTags(const std::set<QString>& tags)
{
    if (m_impl)
        m_impl->SetJobTags(tags);
}

void CTheDocument::OnDetailFields()
{
    if (!m_impl)
        return;
    BackEndHost* host = GetBackEndHost();
    m_impl->EditDetailFields(host ? host->GetMainWindow() : nullptr);
}
