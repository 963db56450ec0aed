// The job file's entity operations, answered from its tables in memory.

#include "document/jobfile/thedocumentqzh.h"

#include "document/entityevents.h"
#include "document/jobfile/jobfilegraphics.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/pathtext.h"
#include "win/hresult.h"

const DetailFieldSet& CTheDocumentQZH::GetDetailFieldSet()
{
    return m_entities.FieldSet;
}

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

DetailValues CTheDocumentQZH::GetFolderDetails(const CObjectID& folder)
{
    return m_entities.Folders.Get(folder).Details;
}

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

// Graphics kept by reference are found by their source as an absolute path only, until the
// graphics search folders are read here.
CGraphicEntry CTheDocumentQZH::GetGraphic(const QString& key, bool withBitmaps)
{
    if (!m_entities.Graphics.Contains(key))
        return GetFileGraphic(key, withBitmaps);
    CGraphicsCache& cache = m_entities.GraphicsRead[withBitmaps ? 1 : 0];
    if (cache.Contains(key))
        return cache.Find(key);
    const QString source = m_entities.Graphics.Get(key).Source;
    const QString path = source.isEmpty() ? QString() : LocateGraphicFile(source);
    if (!withBitmaps || source.isEmpty()) {
        const CGraphicEntry entry(ReadJobFileGraphic(GetRootStorage(), key, withBitmaps), source, path);
        cache.Put(key, entry);
        return entry;
    }
    // The full picture of a graphic kept by reference is its source file.
    const CGraphic full = path.isEmpty() ? CGraphic() : GetFileGraphic(path, true).Graphic;
    if (full.GetKind() == CGraphic::Empty)
        return CGraphicEntry(CGraphic(), source, QString());
    const CGraphicEntry entry(full, source, path);
    cache.Put(key, entry);
    return entry;
}
