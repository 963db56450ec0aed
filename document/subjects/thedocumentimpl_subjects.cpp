// The subject operations as a job without subjects answers them, and those built on the
// others for every back end.

#include "document/thedocumentimpl.h"

#include "document/detailfieldset.h"
#include "document/details/detailnames.h"
#include "document/details/itemrecord.h"

#include <algorithm>
#include <iterator>

// Only the flag is set; the label and details keep the defaults of a new record.
CObjectID CTheDocumentImpl::CreateFlaggedSubject(bool flag, const CObjectID& folder)
{
    CItemRecord record;
    record.Flag = flag;
    return AddSubject(record, folder);
}

CObjectID CTheDocumentImpl::CreateSubject(const CObjectID& folder, const QString& label, const DetailValues& details)
{
    CItemRecord record;
    record.Label = label;
    record.Details = details;
    return AddSubject(record, folder);
}

// Without a unique field among the item fields nothing is created and the empty ID comes back. No
// search for a subject that already has the value is made here; a caller who wants none twice has
// to look first.
CObjectID CTheDocumentImpl::CreateSubjectByUniqueValue(const CObjectID& folder, const oleauto::Variant& value,
                                                       const QString& label)
{
    const CObjectID field = GetUniqueField(GetDetailFieldSet().ItemFields);
    if (field.isEmpty())
        return CObjectID();
    DetailValues details;
    details.SetValue(field, value);
    return CreateSubject(folder, label, details);
}

// The three create operations above all end here, so a back end that supplies this one gets them
// as well. The default adds nothing and answers the empty ID.
CObjectID CTheDocumentImpl::AddSubject(const CItemRecord&, const CObjectID&)
{
    return CObjectID();
}

void CTheDocumentImpl::RemoveSubject(const CObjectID&) {}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetSubjects()
{
    return {};
}

// The record carries the ID asked for even though no subject stands behind it, so a filled
// SubjectID is no proof that the subject exists.
CItemRecord CTheDocumentImpl::GetSubjectRecord(const CObjectID& subject)
{
    CItemRecord record;
    record.SubjectID = subject;
    return record;
}

std::string CTheDocumentImpl::GetSubjectGID(const CObjectID&)
{
    return std::string();
}

CObjectID CTheDocumentImpl::FindSubjectByGID(const std::string&)
{
    return CObjectID();
}

bool CTheDocumentImpl::GetSubjectFlag(const CObjectID&)
{
    return false;
}

void CTheDocumentImpl::SetSubjectFlag(const CObjectID&, bool) {}

QString CTheDocumentImpl::RenewSubjectKey(const CObjectID&)
{
    return QString();
}

void CTheDocumentImpl::SetSubjectKey(const CObjectID&, const QString&) {}

CObjectID CTheDocumentImpl::FindSubjectByKey(const QString&)
{
    return CObjectID();
}

QString CTheDocumentImpl::GetSubjectLabel(const CObjectID&)
{
    return QString();
}

void CTheDocumentImpl::SetSubjectLabels(const CObjectID&, const QString&) {}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::FindSubjectsByLabel(const QString&)
{
    return {};
}

// Fetches all details of the subject to pick out one value, so reading several fields of one
// subject is cheaper through GetSubjectDetails.
oleauto::Variant CTheDocumentImpl::GetSubjectDetailValue(const CObjectID& subject, const CObjectID& field)
{
    return GetSubjectDetails(subject).GetValue(field);
}

void CTheDocumentImpl::SetSubjectDetails(const CObjectID&, const DetailValues&) {}

// Drops the value silently. SetSubjectHeight writes through this operation, so a back end that
// stores heights needs its own version.
void CTheDocumentImpl::SetSubjectDetailValue(const CObjectID&, const CObjectID&, const oleauto::Variant&) {}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::FindSubjectsByUniqueValue(const QString&)
{
    return {};
}

QString CTheDocumentImpl::GetSubjectNameKey(const CObjectID&)
{
    return QString();
}

void CTheDocumentImpl::SetSubjectHomeFolder(const CObjectID&, const CObjectID&) {}

CObjectID CTheDocumentImpl::GetSubjectHomeFolder(const CObjectID&)
{
    return CObjectID();
}

bool CTheDocumentImpl::HasSubjectHomeFolder(const CObjectID& subject)
{
    return !GetSubjectHomeFolder(subject).isEmpty();
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetSubjectsOfHomeFolder(const CObjectID&)
{
    return {};
}

// Asks for the subjects whose home folder is the empty ID. A back end's GetSubjectsOfHomeFolder
// must therefore take that ID as "no home folder" and not as an unknown folder.
CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetSubjectsWithoutFolder()
{
    return GetSubjectsOfHomeFolder(CObjectID());
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetSubjectsInFolder(const CObjectID&)
{
    return {};
}

void CTheDocumentImpl::AddSubjectFolder(const CObjectID&, const CObjectID&) {}

bool CTheDocumentImpl::IsSubjectInFolder(const CObjectID&, const CObjectID&)
{
    return false;
}

void CTheDocumentImpl::RemoveSubjectFolder(const CObjectID&, const CObjectID&) {}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::ListSubjectFolders(const CObjectID&)
{
    return {};
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetSubjectAllFolders(const CObjectID&)
{
    return {};
}

void CTheDocumentImpl::AddSubjectRelationshipFolder(const CObjectID&, const CObjectID&) {}

void CTheDocumentImpl::SetSubjectRelationship(const CObjectID&, const CObjectID&, const QString&) {}

bool CTheDocumentImpl::HasSubjectRelationship(const CObjectID&, const CObjectID&)
{
    return false;
}

QString CTheDocumentImpl::GetSubjectRelationship(const CObjectID&, const CObjectID&)
{
    return QString();
}

void CTheDocumentImpl::RemoveSubjectRelationship(const CObjectID&, const CObjectID&) {}

void CTheDocumentImpl::RemoveSubjectRelationships(const CObjectID&) {}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::ListSubjectRelationshipFolders(const CObjectID&)
{
    return {};
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetSubjectRelationshipFolders(const CObjectID&)
{
    return {};
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetFolderRelationshipSubjects(const CObjectID&)
{
    return {};
}

// Tries three answers in turn: subjects whose relationship to the folder is the text, then
// subjects labelled with the text whose home is the folder, then all subjects with that label. The
// last may lie in other folders, so a result does not prove a tie to the folder.
CTheDocumentImpl::ObjectIds CTheDocumentImpl::FindSubjectsByRelationship(const CObjectID& folder, const QString& text)
{
    ObjectIds found;
    // The whole relationship text has to match, apart from case. An empty text therefore matches
    // related subjects whose relationship text is empty.
    for (const CObjectID& subject : GetFolderRelationshipSubjects(folder))
        if (GetSubjectRelationship(subject, folder).compare(text, Qt::CaseInsensitive) == 0)
            found.push_back(subject);
    // A single match by relationship is enough to leave the labels out altogether; the two kinds
    // of match are never mixed.
    if (!found.empty())
        return found;
    const ObjectIds labelled = FindSubjectsByLabel(text);
    // Suppose S1 at home in F and S2 at home in G share the label. Without relationship matches, a
    // search in F gives S1 alone, while a search in a third folder H leaves found empty and gives
    // both.
    std::copy_if(labelled.begin(), labelled.end(), std::back_inserter(found), [&](const CObjectID& subject) {
        return QString(GetSubjectHomeFolder(subject)) == QString(folder);
    });
    return found.empty() ? labelled : found;
}
