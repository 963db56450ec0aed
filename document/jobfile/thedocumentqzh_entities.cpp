// The job file's entity operations, answered from its tables in memory.

#include "document/jobfile/thedocumentqzh.h"

#include "document/entityevents.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/pathtext.h"
#include "win/hresult.h"

// Hands out the stored set itself, not a copy: a later call of one of the setters changes what the
// reference shows. Copy it to keep an earlier state.
const DetailFieldSet& CTheDocumentQZH::GetDetailFieldSet()
{
    return m_entities.FieldSet;
}

// Returned by value, so a caller's changes reach the job just through SetJobDetails or
// SetJobDetailValue.
DetailValues CTheDocumentQZH::GetJobDetails()
{
    return m_entities.JobDetails;
}

bool CTheDocumentQZH::FolderExists(const CObjectID& folder)
{
    return m_entities.Folders.Contains(folder);
}

QString CTheDocumentQZH::GetFolderName(const CObjectID& folder)
{
    return m_entities.Folders.Get(folder).Name;
}

QString CTheDocumentQZH::GetFolderKey(const CObjectID& folder)
{
    return m_entities.Folders.Get(folder).FolderKey;
}

// The caller gets its own copy; editing it leaves the folder's row unchanged.
DetailValues CTheDocumentQZH::GetFolderDetails(const CObjectID& folder)
{
    return m_entities.Folders.Get(folder).Details;
}

// The table is changed first, then the job is marked modified, and the events come last, so that a
// listener asking GetFolderName gets the new name. If the table's Rename throws, neither the mark
// nor the events follow.
void CTheDocumentQZH::RenameFolder(const CObjectID& folder, const QString& name)
{
    m_entities.Folders.Rename(folder, name);
    SetModified();
    FireRenamed<RenameFolderEvent, FolderEvent>(Document(), folder);
}

bool CTheDocumentQZH::FamilyExists(const CObjectID& family)
{
    return m_entities.Families.Contains(family);
}

QString CTheDocumentQZH::GetFamilyName(const CObjectID& family)
{
    return m_entities.Families.Get(family).Name;
}

QString CTheDocumentQZH::GetFamilyKey(const CObjectID& family)
{
    return m_entities.Families.Get(family).FamilyKey;
}

DetailValues CTheDocumentQZH::GetFamilyDetails(const CObjectID& family)
{
    return m_entities.Families.Get(family).Details;
}

// Keeps the same order as RenameFolder, with the family event types.
void CTheDocumentQZH::RenameFamily(const CObjectID& family, const QString& name)
{
    m_entities.Families.Rename(family, name);
    SetModified();
    FireRenamed<RenameFamilyEvent, FamilyEvent>(Document(), family);
}

bool CTheDocumentQZH::SubjectExists(const CObjectID& subject)
{
    return m_entities.Subjects.Contains(subject);
}

QString CTheDocumentQZH::GetSubjectKey(const CObjectID& subject)
{
    return m_entities.Subjects.Get(subject).SubjectKey;
}

DetailValues CTheDocumentQZH::GetSubjectDetails(const CObjectID& subject)
{
    return m_entities.Subjects.Get(subject).Details;
}

