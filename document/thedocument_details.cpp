// The document's detail operations, each forwarded to the back end.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailsvalues.h"
#include "document/thedocumentimpl.h"

namespace {

// The operation on the back end; nothing without one.
template <class Argument>
void ToBackEnd(CTheDocumentImpl* backEnd, void (CTheDocumentImpl::*operation)(const Argument&),
               const Argument& argument)
{
    if (backEnd)
        (backEnd->*operation)(argument);
}

} // namespace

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
    ToBackEnd(m_impl.get(), &CTheDocumentImpl::SetJobDetailFields, fields);
}

void CTheDocument::SetFolderDetailFields(const DetailFields& fields)
{
    ToBackEnd(m_impl.get(), &CTheDocumentImpl::SetFolderDetailFields, fields);
}

void CTheDocument::SetSubjectDetailFields(const DetailFields& fields)
{
    ToBackEnd(m_impl.get(), &CTheDocumentImpl::SetSubjectDetailFields, fields);
}

void CTheDocument::SetFamilyDetailFields(const DetailFields& fields)
{
    ToBackEnd(m_impl.get(), &CTheDocumentImpl::SetFamilyDetailFields, fields);
}

void CTheDocument::SetImageDetailFields(const DetailFields& fields)
{
    ToBackEnd(m_impl.get(), &CTheDocumentImpl::SetImageDetailFields, fields);
}

void CTheDocument::SetFolderTagCodes(const DetailTagCodes& codes)
{
    ToBackEnd(m_impl.get(), &CTheDocumentImpl::SetFolderTagCodes, codes);
}

void CTheDocument::SetSubjectTagCodes(const DetailTagCodes& codes)
{
    ToBackEnd(m_impl.get(), &CTheDocumentImpl::SetSubjectTagCodes, codes);
}

void CTheDocument::SetFamilyTagCodes(const DetailTagCodes& codes)
{
    ToBackEnd(m_impl.get(), &CTheDocumentImpl::SetFamilyTagCodes, codes);
}

void CTheDocument::SetImageTagCodes(const DetailTagCodes& codes)
{
    ToBackEnd(m_impl.get(), &CTheDocumentImpl::SetImageTagCodes, codes);
}

void CTheDocument::SetJobDetails(const DetailValues& values)
{
    ToBackEnd(m_impl.get(), &CTheDocumentImpl::SetJobDetails, values);
}

std::set<QString> CTheDocument::GetJobTags()
{
    return m_impl ? m_impl->GetJobTags() : std::set<QString>();
}

void CTheDocument::SetJobTags(const std::set<QString>& tags)
{
    ToBackEnd(m_impl.get(), &CTheDocumentImpl::SetJobTags, tags);
}

