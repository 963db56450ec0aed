// The document's subject operations: plain forwarders to the current back end.

#include "document/thedocument.h"

#include "document/details/detailsvalues.h"
#include "document/details/itemrecord.h"

CObjectID CTheDocument::CreateFlaggedSubject(bool flag, const CObjectID& folder)
{
    // An empty id tells the caller that no subject was made, as when there is no back end.
    return m_impl ? m_impl->CreateFlaggedSubject(flag, folder) : CObjectID();
}

CObjectID CTheDocument::CreateSubject(const CObjectID& folder, const QString& label, const DetailValues& details)
{
    return m_impl ? m_impl->CreateSubject(folder, label, details) : CObjectID();
}

CObjectID CTheDocument::CreateSubjectByUniqueValue(const CObjectID& folder, const oleauto::Variant& value, const QString& label)
{
    // The value is a variant here, whereas FindSubjectsByUniqueValue takes it as text.
    return m_impl ? m_impl->CreateSubjectByUniqueValue(folder, value, label) : CObjectID();
}

CObjectID CTheDocument::AddSubject(const CItemRecord& record, const CObjectID& folder)
{
    // The subject comes from a ready record here, while CreateSubject is given a label and values.
    return m_impl ? m_impl->AddSubject(record, folder) : CObjectID();
}

void CTheDocument::RemoveSubject(const CObjectID& subject)
{
    // Without a back end the request is dropped silently, as in the other void operations on
    // subjects.
    if (m_impl)
        m_impl->RemoveSubject(subject);
}

bool CTheDocument::SubjectExists(const CObjectID& subject)
{
    // False without a back end, so GetSubjectSortKey returns an empty text and CItemInfoSource
    // reads no records.
    return m_impl ? m_impl->SubjectExists(subject) : false;
}

CTheDocumentImpl::ObjectIds CTheDocument::GetSubjects()
{
    return m_impl ? m_impl->GetSubjects() : CTheDocumentImpl::ObjectIds();
}

CItemRecord CTheDocument::GetSubjectRecord(const CObjectID& subject)
{
    // Without a back end a default record is returned. CItemInfoSource takes the creation time
    // from its Created member.
    return m_impl ? m_impl->GetSubjectRecord(subject) : CItemRecord();
}

std::string CTheDocument::GetSubjectGID(const CObjectID& subject)
{
    // This id is a std::string, unlike the subject's key, which is a QString; the two have
    // separate lookups.
    return m_impl ? m_impl->GetSubjectGID(subject) : std::string();
}

CObjectID CTheDocument::FindSubjectByGID(const std::string& gid)
{
    return m_impl ? m_impl->FindSubjectByGID(gid) : CObjectID();
}

bool CTheDocument::GetSubjectFlag(const CObjectID& subject)
{
    // False means either that the flag is off or that there is no back end.
    return m_impl ? m_impl->GetSubjectFlag(subject) : false;
}

void CTheDocument::SetSubjectFlag(const CObjectID& subject, bool flag)
{
    if (m_impl)
        m_impl->SetSubjectFlag(subject, flag);
}

QString CTheDocument::RenewSubjectKey(const CObjectID& subject)
{
    // The new key is chosen by the back end and returned; SetSubjectKey is the way to store a
    // given one.
    return m_impl ? m_impl->RenewSubjectKey(subject) : QString();
}

void CTheDocument::SetSubjectKey(const CObjectID& subject, const QString& key)
{
    if (m_impl)
        m_impl->SetSubjectKey(subject, key);
}

CObjectID CTheDocument::FindSubjectByKey(const QString& key)
{
    // One id at most comes back, while a search by label or by unique value returns a list.
    return m_impl ? m_impl->FindSubjectByKey(key) : CObjectID();
}

QString CTheDocument::GetSubjectLabel(const CObjectID& subject)
{
    return m_impl ? m_impl->GetSubjectLabel(subject) : QString();
}

void CTheDocument::SetSubjectLabels(const CObjectID& subject, const QString& label)
{
    if (m_impl)
        m_impl->SetSubjectLabels(subject, label);
}

CTheDocumentImpl::ObjectIds CTheDocument::FindSubjectsByLabel(const QString& label)
{
    return m_impl ? m_impl->FindSubjectsByLabel(label) : CTheDocumentImpl::ObjectIds();
}

DetailValues CTheDocument::GetSubjectDetails(const CObjectID& subject)
{
    // The values are returned by value: editing them stores nothing until they are passed to
    // SetSubjectDetails. First and last names are built from them on each request.
    return m_impl ? m_impl->GetSubjectDetails(subject) : DetailValues();
}

oleauto::Variant CTheDocument::GetSubjectDetailValue(const CObjectID& subject, const CObjectID& field)
{
    // Reads one value without taking the whole set; GetSubjectSortKey uses it for the sort field.
    return m_impl ? m_impl->GetSubjectDetailValue(subject, field) : oleauto::Variant();
}

void CTheDocument::SetSubjectDetails(const CObjectID& subject, const DetailValues& details)
{
    if (m_impl)
        m_impl->SetSubjectDetails(subject, details);
}

void CTheDocument::SetSubjectDetailValue(const CObjectID& subject, const CObjectID& field, const oleauto::Variant& value)
{
    // SetSubjectFieldValue ends here for ordinary fields, after turning the name or position into
    // a field id.
    if (m_impl)
        m_impl->SetSubjectDetailValue(subject, field, value);
}

CTheDocumentImpl::ObjectIds CTheDocument::FindSubjectsByUniqueValue(const QString& value)
{
    return m_impl ? m_impl->FindSubjectsByUniqueValue(value) : CTheDocumentImpl::ObjectIds();
}

QString CTheDocument::GetSubjectNameKey(const CObjectID& subject)
{
    // The key comes from the back end and is not put together here, unlike the first and last
    // name.
    return m_impl ? m_impl->GetSubjectNameKey(subject) : QString();
}

void CTheDocument::SetSubjectHomeFolder(const CObjectID& subject, const CObjectID& folder)
{
    if (m_impl)
        m_impl->SetSubjectHomeFolder(subject, folder);
}

CObjectID CTheDocument::GetSubjectHomeFolder(const CObjectID& subject)
{
    // An empty id means no home folder. CItemInfoSource starts its search through the folder chain
    // from this answer.
    return m_impl ? m_impl->GetSubjectHomeFolder(subject) : CObjectID();
}

bool CTheDocument::HasSubjectHomeFolder(const CObjectID& subject)
{
    return m_impl ? m_impl->HasSubjectHomeFolder(subject) : false;
}

CTheDocumentImpl::ObjectIds CTheDocument::GetSubjectsOfHomeFolder(const CObjectID& folder)
{
    return m_impl ? m_impl->GetSubjectsOfHomeFolder(folder) : CTheDocumentImpl::ObjectIds();
}

CTheDocumentImpl::ObjectIds CTheDocument::GetSubjectsWithoutFolder()
{
    return m_impl ? m_impl->GetSubjectsWithoutFolder() : CTheDocumentImpl::ObjectIds();
}

CTheDocumentImpl::ObjectIds CTheDocument::GetSubjectsInFolder(const CObjectID& folder)
{
    // CountGroupCopies gets the subjects of a group's folder from here, so what this list includes
    // decides who is counted.
    return m_impl ? m_impl->GetSubjectsInFolder(folder) : CTheDocumentImpl::ObjectIds();
}

void CTheDocument::AddSubjectFolder(const CObjectID& subject, const CObjectID& folder)
{
    // Adds through a call of its own; the home folder is set separately with SetSubjectHomeFolder.
    if (m_impl)
        m_impl->AddSubjectFolder(subject, folder);
}

bool CTheDocument::IsSubjectInFolder(const CObjectID& subject, const CObjectID& folder)
{
    // False without a back end, so it cannot be read as proof that the subject left the folder.
    return m_impl ? m_impl->IsSubjectInFolder(subject, folder) : false;
}

void CTheDocument::RemoveSubjectFolder(const CObjectID& subject, const CObjectID& folder)
{
    if (m_impl)
        m_impl->RemoveSubjectFolder(subject, folder);
}

CTheDocumentImpl::ObjectIds CTheDocument::ListSubjectFolders(const CObjectID& subject)
{
    return m_impl ? m_impl->ListSubjectFolders(subject) : CTheDocumentImpl::ObjectIds();
}

CTheDocumentImpl::ObjectIds CTheDocument::GetSubjectAllFolders(const CObjectID& subject)
{
    return m_impl ? m_impl->GetSubjectAllFolders(subject) : CTheDocumentImpl::ObjectIds();
}

void CTheDocument::AddSubjectRelationshipFolder(const CObjectID& subject, const CObjectID& folder)
{
    if (m_impl)
        m_impl->AddSubjectRelationshipFolder(subject, folder);
}

void CTheDocument::SetSubjectRelationship(const CObjectID& subject, const CObjectID& folder, const QString& text)
{
    // Folder and subject ids share one type, so the order subject, folder, text must be kept by
    // hand.
    if (m_impl)
        m_impl->SetSubjectRelationship(subject, folder, text);
}

bool CTheDocument::HasSubjectRelationship(const CObjectID& subject, const CObjectID& folder)
{
    return m_impl ? m_impl->HasSubjectRelationship(subject, folder) : false;
}

QString CTheDocument::GetSubjectRelationship(const CObjectID& subject, const CObjectID& folder)
{
    // An empty text is also the answer without a back end; whether there is a relationship is the
    // question of HasSubjectRelationship.
    return m_impl ? m_impl->GetSubjectRelationship(subject, folder) : QString();
}

void CTheDocument::RemoveSubjectRelationship(const CObjectID& subject, const CObjectID& folder)
{
    // Takes one folder, while RemoveSubjectRelationships takes the subject alone.
    if (m_impl)
        m_impl->RemoveSubjectRelationship(subject, folder);
}

void CTheDocument::RemoveSubjectRelationships(const CObjectID& subject)
{
    if (m_impl)
        m_impl->RemoveSubjectRelationships(subject);
}

CTheDocumentImpl::ObjectIds CTheDocument::ListSubjectRelationshipFolders(const CObjectID& subject)
{
    return m_impl ? m_impl->ListSubjectRelationshipFolders(subject) : CTheDocumentImpl::ObjectIds();
}

CTheDocumentImpl::ObjectIds CTheDocument::GetSubjectRelationshipFolders(const CObjectID& subject)
{
    return m_impl ? m_impl->GetSubjectRelationshipFolders(subject) : CTheDocumentImpl::ObjectIds();
}

CTheDocumentImpl::ObjectIds CTheDocument::GetFolderRelationshipSubjects(const CObjectID& folder)
{
    // Goes from a folder to subjects, the opposite direction to GetSubjectRelationshipFolders.
    return m_impl ? m_impl->GetFolderRelationshipSubjects(folder) : CTheDocumentImpl::ObjectIds();
}

CTheDocumentImpl::ObjectIds CTheDocument::FindSubjectsByRelationship(const CObjectID& folder, const QString& text)
{
    // Folder and text go to the back end together, and how the text is matched is decided there.
    return m_impl ? m_impl->FindSubjectsByRelationship(folder, text) : CTheDocumentImpl::ObjectIds();
}

bool CTheDocument::OnUpdateLookupSubject()
{
    // False without a back end, which OnLookupSubject relies on.
    return m_impl && m_impl->CanFindSubject();
}

void CTheDocument::OnLookupSubject()
{
    // This test doubles as the null check: it is true only if m_impl is set, so the next line can
    // use the pointer. Replacing it with a test that ignores m_impl would need a separate check
    // here.
    if (OnUpdateLookupSubject())
        m_impl->FindSubject();
}
