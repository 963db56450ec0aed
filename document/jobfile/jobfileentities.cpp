#include "document/jobfile/jobfileentities.h"

#include "foundation/errors/myexception.h"
#include "win/hresult.h"

const JobFileObjectRecord& JobFileObjectList::Get(const CObjectID& id) const
{
    const auto entry = m_records.find(id);
    if (entry == m_records.end())
        throw CMyException(E_INVALIDARG, "JobFileObjectList::Get", __FILE__, __LINE__);
    return entry->second;
}

void JobFileObjectList::SetName(const CObjectID& id, const QString& name)
{
    const auto entry = m_records.find(id);
    if (entry == m_records.end())
        throw CMyException(E_INVALIDARG, "JobFileObjectList::SetName", __FILE__, __LINE__);
    entry->second.Name = name;
}

void JobFileEntities::Clear()
{
    ClearDetails();
    ClearGraphics();
}

void JobFileEntities::ClearDetails()
{
    FieldSet = DetailFieldSet();
    JobDetails = DetailValues();
    JobOtherDetails.Clear();
    JobTags.clear();
    Folders.Clear();
    FolderLinks.Clear();
    Families.Clear();
    Subjects.Clear();
}

void JobFileEntities::ClearGraphics()
{
    Graphics = CGraphicsList();
    for (CGraphicsCache& cache : GraphicsRead)
        cache.Clear();
}

void JobFileFolderLinks::Clear()
{
    Tree.Clear();
    Subjects.Clear();
    SubjectHomes.Clear();
    Relationships.Clear();
    Families.Clear();
    FamilyHomes.Clear();
    Groups.Clear();
    Composites.Clear();
}
