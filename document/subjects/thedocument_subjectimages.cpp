// The document's operations on the images matched with subjects: forwarders to the current
// back end; without one nothing is matched and nothing is selected.

#include "document/thedocument.h"

bool CTheDocument::HasSubjectMatchedImage(const CObjectID& subject)
{
    return m_impl ? m_impl->HasSubjectMatchedImage(subject) : false;
}

SubjectMatchSummary CTheDocument::GetSubjectMatchSummary(const CObjectID& subject)
{
    // A default summary without a back end, so the caller can read its members either way.
    return m_impl ? m_impl->GetSubjectMatchSummary(subject) : SubjectMatchSummary();
}

CObjectID CTheDocument::GetSubjectPrimaryImage(const CObjectID& subject)
{
    // An empty id stands for no image. CItemInfoSource asks once and keeps the answer.
    return m_impl ? m_impl->GetSubjectPrimaryImage(subject) : CObjectID();
}

CTheDocumentImpl::ObjectIds CTheDocument::GetSubjectMatchedImages(const CObjectID& subject)
{
    return m_impl ? m_impl->GetSubjectMatchedImages(subject) : CTheDocumentImpl::ObjectIds();
}

void CTheDocument::ClearSubjectPrimaryImage(const CObjectID& subject)
{
    // Without a back end the call does nothing and the caller is not told.
    if (m_impl)
        m_impl->ClearSubjectPrimaryImage(subject);
}

SubjectSelection CTheDocument::SelectSubjects(const CTheDocumentImpl::ObjectIds& includeFolders,
                                              const CTheDocumentImpl::ObjectIds& excludeFolders,
                                              const CTheDocumentImpl::ObjectIds& includeSubjects,
                                              const CTheDocumentImpl::ObjectIds& excludeSubjects)
{
    // The four lists have the same type, so the compiler will not notice a swapped order: folders
    // to include, folders to exclude, subjects to include, subjects to exclude. Without a back end
    // both sets of the result are empty.
    return m_impl ? m_impl->SelectSubjects(includeFolders, excludeFolders, includeSubjects, excludeSubjects)
                  : SubjectSelection();
}
