// The job file's folders: the records in the folders list, the tree and the other links in
// the link tables, all in memory until the next save.

#include "document/jobfile/thedocumentqzh.h"

#include "document/documentruntime.h"
#include "document/entityevents.h"
#include "document/jobfile/jobfiletags.h"
#include "document/thedocument.h"
#include "foundation/files/randomnumbers.h"
#include "foundation/text/usernames.h"
#include "shell/controls/gridcellvalue.h"

#include <QDateTime>

CObjectID CTheDocumentQZH::NewObjectId()
{
    return CObjectID(QString::fromStdString(GuidToBase64Text(NewRandomGuid())));
}

template <class ChangeEvent>
void CTheDocumentQZH::AnnounceFolderChange(const CObjectID& folder)
{
    SetModified();
    FireObjectChange<ChangeEvent, FolderEvent>(Document(), folder);
}

CObjectID CTheDocumentQZH::CreateFolder(const CObjectID& parent, const QString& name, const DetailValues& details)
{
    CFolderData record;
    record.FolderID = NewObjectId();
    record.FolderKey = MakeRandomCode();
    record.Name = name;
    record.Details = details;
    return AddFolder(record, parent);
}

CObjectID CTheDocumentQZH::AddFolder(const CFolderData& given, const CObjectID& parent)
{
    CFolderData record = given;
    if (record.Created.Empty) {
        record.Created.CreatedBy = GetUserAtComputer();
        record.Created.CreatedAt = QDateTime::currentDateTimeUtc();
        record.Created.Empty = false;
    }
    m_entities.Folders.Add(record);
    m_entities.FolderLinks.Tree.SetOwner(record.FolderID, parent);
    AnnounceFolderChange<AddFolderEvent>(record.FolderID);
    return record.FolderID;
}

void CTheDocumentQZH::RemoveFolder(const CObjectID& folder)
{
    if (const CObjectID page = GetFolderGroup(folder); !page.isEmpty())
        RemoveGroup(page);
    JobFileFolderLinks& links = m_entities.FolderLinks;
    // The children stay without a parent until the file is read again, which makes them roots.
    links.Tree.RemoveMember(folder);
    links.Tree.RemoveOwner(folder);
    m_entities.Folders.Remove(folder);
    m_imageFolders.RemoveOwner(folder);
    m_folderImages.RemoveFirst(folder);
    links.SubjectHomes.RemoveOwner(folder);
    links.FamilyHomes.RemoveOwner(folder);
    links.Groups.RemoveOwner(folder);
    links.Composites.RemoveOwner(folder);
    links.Subjects.UnlinkAllSecond(folder);
    links.Families.UnlinkAllSecond(folder);
    links.Relationships.RemoveAll(folder);
    AnnounceFolderChange<RemoveFolderEvent>(folder);
}

void CTheDocumentQZH::MoveFolder(const CObjectID& folder, const CObjectID& newParent)
{
    CObjectLinksOneMany& tree = m_entities.FolderLinks.Tree;
    const CObjectID oldParent = tree.GetOwner(folder);
    if (oldParent == newParent)
        return;
    tree.SetOwner(folder, newParent);
    SetModified();
    if (CTheDocument* document = Document()) {
        MoveFolderEvent moved(folder, oldParent, newParent);
        document->Fire(moved);
        FolderEvent folders;
        document->Fire(folders);
    }
}

std::vector<CObjectID> CTheDocumentQZH::GetFolders()
{
    std::vector<CObjectID> ids;
    CFoldersList& list = m_entities.Folders;
    for (auto at = list.Begin(CFoldersList::Iterator::ListOrder); at.IsValid(); at = list.Next(at))
        ids.push_back(at.GetRecord().FolderID);
    return ids;
}

std::vector<CObjectID> CTheDocumentQZH::GetChildFolders(const CObjectID& parent)
{
    return m_entities.FolderLinks.Tree.GetMembers(parent);
}

CObjectID CTheDocumentQZH::GetFolderParent(const CObjectID& folder)
{
    return m_entities.FolderLinks.Tree.GetOwner(folder);
}

CFolderData CTheDocumentQZH::GetFolderInfo(const CObjectID& folder)
{
    return m_entities.Folders.Get(folder);
}

std::string CTheDocumentQZH::GetFolderGid(const CObjectID& folder)
{
    return GetObjectGid(m_entities.Folders.Get(folder));
}

CObjectID CTheDocumentQZH::FindFolderByGid(const std::string& gid)
{
    return m_entities.Folders.FindByGid(gid);
}

CObjectID CTheDocumentQZH::FindFolderByKey(const QString& key)
{
    return m_entities.Folders.FindByKey(key);
}

QString CTheDocumentQZH::GetOrMakeFolderKey(const CObjectID& folder)
{
    const QString key = m_entities.Folders.Get(folder).FolderKey;
    if (!key.isEmpty())
        return key;
    return RenewFolderKey(folder);
}

QString CTheDocumentQZH::RenewFolderKey(const CObjectID& folder)
{
    const QString key = MakeRandomCode();
    m_entities.Folders.SetKey(folder, key);
    AnnounceFolderChanged(folder);
    return key;
}

void CTheDocumentQZH::SetFolderKey(const CObjectID& folder, const QString& key)
{
    m_entities.Folders.SetKey(folder, key);
    AnnounceFolderChange<ChangeFolderEvent>(folder);
}

void CTheDocumentQZH::SetFolderDetails(const CObjectID& folder, const DetailValues& details)
{
    m_entities.Folders.Get(folder).Details = details;
    AnnounceFolderChanged(folder);
}

void CTheDocumentQZH::SetFolderDetailValue(const CObjectID& folder, const CObjectID& field,
                                           const oleauto::Variant& value)
{
    DetailValues& details = m_entities.Folders.Get(folder).Details;
    if (SameValue(details.GetValue(field), value))
        return;
    details.SetValue(field, value);
    AnnounceFolderChanged(folder);
}

void CTheDocumentQZH::AnnounceFolderChanged(const CObjectID& folder)
{
    SetModified();
    FolderChangedEvent changed(folder);
    if (CTheDocument* document = Document())
        document->Fire(changed);
}

std::set<QString> CTheDocumentQZH::GetFolderTags(const CObjectID& folder)
{
    return jobfile::SplitTagsText(m_entities.Folders.Get(folder).TagsText);
}

void CTheDocumentQZH::SetFolderTags(const CObjectID& folder, const std::set<QString>& tags)
{
    m_entities.Folders.Get(folder).TagsText = jobfile::JoinTagsText(tags);
    AnnounceFolderChange<FolderTagsEvent>(folder);
}

// The masks last while the file is open: the stored folder record has no place for them.
std::uint32_t CTheDocumentQZH::GetFolderExcludeOnline(const CObjectID& folder)
{
    return m_entities.Folders.Get(folder).ExcludeOnline;
}

void CTheDocumentQZH::SetFolderExcludeOnline(const CObjectID& folder, std::uint32_t mask)
{
    m_entities.Folders.Get(folder).ExcludeOnline = mask;
    AnnounceFolderChange<FolderChangedEvent>(folder);
}

std::uint32_t CTheDocumentQZH::GetFolderPresentOnline(const CObjectID& folder)
{
    return m_entities.Folders.Get(folder).PresentOnline;
}

void CTheDocumentQZH::SetFolderPresentOnline(const CObjectID& folder, std::uint32_t mask)
{
    m_entities.Folders.Get(folder).PresentOnline = mask;
    AnnounceFolderChange<FolderChangedEvent>(folder);
}
