// The job file's group pages: the groups list in memory, each page linked to its folder, and
// the stream "#Group" / "@List" read at the open and written at every save.

#include "document/jobfile/thedocumentqzh.h"

#include "document/documentruntime.h"
#include "document/jobfile/jobfileliststreams.h"
#include "document/jobfile/jobfilelog.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/subjects/groupevents.h"
#include "foundation/archive/archivestreamcontent.h"

#include <QSet>

#include <algorithm>
#include <cstdint>

namespace {

// Holds the group pages in m_groups and their places in m_entities.FolderLinks.Groups, where the
// folder is the owner and the page the member. Setters change the page, mark the job as modified
// and fire events, mostly through AnnounceGroupChange. LoadGroups reads a version word and then
// the list, and hands older lists to ConvertOldGroups, which needs the folders and their links to
// be loaded already. Pages of another version are not read, and m_groupsOfOtherVersion then keeps
// SaveGroups from writing. ResetGroups has to run before another job is loaded.
const QString kGroupStorage = QStringLiteral("#Group");
const QString kGroupList = QStringLiteral("@List");
// Files from before the group records carry their pages' names in the descriptions.
constexpr std::uint16_t kGroupsWord = 0x0110;
// A description equal to this in any letter case counts as no name, so ConvertOldGroups leaves the
// folder's own name alone.
const QString kPlainDescription = QStringLiteral("Group");

// Each id once, in id order.
std::vector<CObjectID> SortedOnce(std::vector<CObjectID> ids)
{
    // Sorting must come first, as unique drops only equal neighbours: B, A, B becomes A, B, B and
    // then A, B.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

std::vector<CObjectID> CTheDocumentQZH::GetGroups()
{
    return m_groups.GetIds();
}

CObjectID CTheDocumentQZH::AddGroup(const CObjectID& folder, const GroupInfo& info, const CGroupVersions& versions,
                                    const CGroupCopies& copies, const CGroupImages& images)
{
    const CObjectID group = NewObjectId();
    // The empty page goes into the list first, because the setters below start from the page they
    // find there.
    m_groups.Set(group, CGroup());
    CObjectLinksOneMany& folders = m_entities.FolderLinks.Groups;
    // The folder's former pages stay, without a folder.
    folders.RemoveOwner(folder);
    // The folder now has exactly this page, which GetFolderGroup needs in order to name one.
    folders.SetOwner(group, folder);
    // Listeners hear of the page while it is still empty; its contents follow with the events of
    // the setters.
    AddGroupEvent added(group, folder);
    FireOnDocument(added);
    SetGroupDescription(group, info);
    SetGroupVersions(group, versions);
    SetGroupCopies(group, copies);
    SetGroupImages(group, images);
    SetModified();
    return group;
}

void CTheDocumentQZH::RemoveGroup(const CObjectID& group)
{
    // Link and page are gone before the event is fired, so listeners no longer find the page in
    // the list.
    m_entities.FolderLinks.Groups.RemoveMember(group);
    m_groups.Remove(group);
    RemoveGroupEvent removed(group);
    FireOnDocument(removed);
    SetModified();
}

CObjectID CTheDocumentQZH::GetGroupFolder(const CObjectID& group)
{
    // A link can name a folder that does not exist any more; the page then counts as having none.
    const CObjectID folder = m_entities.FolderLinks.Groups.GetOwner(group);
    return FolderExists(folder) ? folder : CObjectID();
}

CObjectID CTheDocumentQZH::GetFolderGroup(const CObjectID& folder)
{
    const std::vector<CObjectID> pages = m_entities.FolderLinks.Groups.GetMembers(folder);
    // With no page or with several there is no single answer, so the result is empty: of two
    // pages, neither is picked.
    return pages.size() == 1 ? pages.front() : CObjectID();
}

QString CTheDocumentQZH::GetOrMakeGroupKey(const CObjectID& group)
{
    // Reading can change the job here: a page without a key gets one, which marks the job as
    // modified and fires a change event.
    const QString key = m_groups.Get(group).GroupPageKey;
    return key.isEmpty() ? RenewGroupKey(group) : key;
}

QString CTheDocumentQZH::RenewGroupKey(const CObjectID& group)
{
    CGroup page = m_groups.Get(group);
    // The former key is overwritten and not kept anywhere in the page.
    page.GroupPageKey = MakeRandomCode();
    m_groups.Set(group, page);
    AnnounceGroupChange(group);
    return page.GroupPageKey;
}

QString CTheDocumentQZH::GetGroupKey(const CObjectID& group)
{
    // Unlike GetOrMakeGroupKey, this leaves a page without a key as it is and returns an empty
    // text.
    return m_groups.Get(group).GroupPageKey;
}

CObjectID CTheDocumentQZH::FindGroupByKey(const QString& key)
{
    return m_groups.FindByKey(key);
}

GroupInfo CTheDocumentQZH::GetGroupInfo(const CObjectID& group)
{
    const CGroup& page = m_groups.Get(group);
    // The order of the pair, description and then subtype, must match the one SetGroupDescription
    // takes apart.
    return {page.Description, page.SubType};
}

void CTheDocumentQZH::SetGroupDescription(const CObjectID& group, const GroupInfo& info)
{
    CGroup page = m_groups.Get(group);
    page.Description = info.first;
    page.SubType = info.second;
    m_groups.Set(group, page);
    AnnounceGroupChange(group);
    // The general change event has gone out by now; the name event comes second, with the page
    // already stored.
    GroupNameChangedEvent named(group);
    FireOnDocument(named);
}

CGroupImages CTheDocumentQZH::GetGroupImages(const CObjectID& group)
{
    return m_groups.Get(group).Images;
}

void CTheDocumentQZH::SetGroupImages(const CObjectID& group, const CGroupImages& images)
{
    CGroup page = m_groups.Get(group);
    page.Images = images;
    m_groups.Set(group, page);
    AnnounceGroupChange(group);
    GroupImagesChangedEvent changed(group, images);
    FireOnDocument(changed);
}

CGroupNames CTheDocumentQZH::GetGroupNames(const CObjectID& group)
{
    return m_groups.Get(group).GroupNames;
}

void CTheDocumentQZH::SetGroupNames(const CObjectID& group, const CGroupNames& names)
{
    // There is no Set call here, so this depends on Get giving access to the stored page itself.
    // The same holds for the copies and the versions.
    m_groups.Get(group).GroupNames = names;
    GroupNamesChangedEvent changed(group);
    FireOnDocument(changed);
    // Here the general event comes last, after the one for the names; the images and versions do
    // it the other way round.
    AnnounceGroupChange(group);
}

CGroupCopies CTheDocumentQZH::GetGroupCopies(const CObjectID& group)
{
    return m_groups.Get(group).Copies;
}

void CTheDocumentQZH::SetGroupCopies(const CObjectID& group, const CGroupCopies& copies)
{
    m_groups.Get(group).Copies = copies;
    // Copies have no event of their own; listeners learn of them through the general change.
    AnnounceGroupChange(group);
}

CGroupVersions CTheDocumentQZH::GetGroupVersions(const CObjectID& group)
{
    return m_groups.Get(group).Versions;
}

void CTheDocumentQZH::SetGroupVersions(const CObjectID& group, const CGroupVersions& versions)
{
    m_groups.Get(group).Versions = versions;
    AnnounceGroupChange(group);
    GroupVersionsChangedEvent changed(group, versions);
    FireOnDocument(changed);
}

std::vector<CObjectID> CTheDocumentQZH::GetImageGroups(const CObjectID& image)
{
    return SortedOnce(m_groups.GetImageGroups(image));
}

std::vector<CObjectID> CTheDocumentQZH::GetGroupImageIds(const CObjectID& group)
{
    return SortedOnce(m_groups.GetImageIds(group));
}

std::vector<CObjectID> CTheDocumentQZH::GetSubjectGroupsOfSubType(const CObjectID& /*subject*/,
                                                                  const QString& /*subType*/)
{
    // The job file answers with no groups for any subject, whatever the subtype.
    return {};
}

std::vector<CObjectID> CTheDocumentQZH::GetSubjectGroups(const CObjectID& /*subject*/)
{
    return {};
}

void CTheDocumentQZH::AnnounceGroupChange(const CObjectID& group)
{
    // The job is marked before the event goes out, so a listener that asks already finds it
    // modified.
    SetModified();
    GroupChangedEvent changed(group);
    FireOnDocument(changed);
}

void CTheDocumentQZH::LoadGroups()
{
    // Returning here leaves m_groups as it was, since nothing is cleared on this path.
    if (!jobfile::StorageExists(m_root.Get(), kGroupStorage))
        return;
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kGroupStorage, false);
    if (!jobfile::StreamExists(storage.Get(), kGroupList))
        return;
    ArchiveStreamContent archive(OpenStream(storage.Get(), kGroupList, false).Get());
    const std::uint16_t word = archive.ReadWord();
    // Another version is no error: the job then shows no group pages, but they are still the
    // file's, so no save may write an empty list over them.
    m_groupsOfOtherVersion = (word >> 8) != (kGroupsWord >> 8);
    // Only the high byte decides whether the list can be read. 0x0105 and 0x0112 share the 0x01 of
    // 0x0110 and are read, while 0x0200 ends here.
    if (m_groupsOfOtherVersion) {
        qCWarning(lcJobFile).noquote() << "the job file's group pages are of version"
                                       << QStringLiteral("0x%1").arg(word, 4, 16, QLatin1Char('0'))
                                       << "and cannot be read: the job shows none, and saving keeps them as they are";
        return;
    }
    ReadGroupsList(archive, m_groups);
    // A lower word of the same high byte, such as 0x0105, marks an older list that still has to be
    // converted; 0x0110 and above are taken as read.
    if (word < kGroupsWord)
        ConvertOldGroups();
}

// Older files named a page through its description and could give a folder several pages:
// the description becomes the folder's name, and each of several pages gets a folder of its
// own beside the former one.
void CTheDocumentQZH::ConvertOldGroups()
{
    CObjectLinksOneMany& links = m_entities.FolderLinks.Groups;
    QSet<QString> listed;
    for (const CObjectID& group : m_groups.GetIds())
        listed.insert(group);
    // The conversion names each page by what the list holds of it: a folder link to a page
    // the list lacks leaves nothing to convert it from, and the file is damaged.
    for (const CObjectID& folder : links.Owners()) {
        // The links are checked in a pass of their own, so a damaged file throws before any folder
        // has been renamed or added.
        for (const CObjectID& page : links.GetMembers(folder)) {
            if (!listed.contains(page))
                throw Archive::Exception("Bad record", __FILE__, __LINE__);
        }
    }
    for (const CObjectID& folder : links.Owners()) {
        // The members are copied into a list first, because the loop below gives these pages new
        // owners.
        const std::vector<CObjectID> pages = links.GetMembers(folder);
        if (pages.size() == 1) {
            // A single page stays in its folder, which takes over the description unless it is
            // empty or the plain word.
            const QString description = m_groups.Get(pages.front()).Description;
            if (!description.isEmpty() && description.compare(kPlainDescription, Qt::CaseInsensitive) != 0)
                m_entities.Folders.Rename(folder, description);
            continue;
        }
        // Pages linked to the empty folder id have no parent or details to inherit, so their new
        // folders start with neither.
        const CObjectID parent = folder.isEmpty() ? CObjectID() : GetFolderParent(folder);
        const DetailValues details = folder.isEmpty() ? DetailValues() : GetFolderDetails(folder);
        for (const CObjectID& page : pages) {
            CFolderData record;
            record.FolderID = NewObjectId();
            // The description is taken as it stands here, even when it is empty or the plain word,
            // unlike in the case of a single page.
            record.Name = m_groups.Get(page).Description;
            record.Details = details;
            record.Created.Empty = false;
            m_entities.Folders.Add(record);
            // The new folder lies beside the former one. If folder F under P had pages A and B, P
            // gains two folders, one for each page, and F stays without a page.
            m_entities.FolderLinks.Tree.SetOwner(record.FolderID, parent);
            links.SetOwner(page, record.FolderID);
        }
    }
    // The descriptions are cleared last, since the folders above take their names from them. Pages
    // without a folder link lose theirs too. No events are fired from here.
    for (const CObjectID& group : m_groups.GetIds()) {
        CGroup page = m_groups.Get(group);
        page.Description.clear();
        m_groups.Set(group, page);
    }
}

void CTheDocumentQZH::SaveGroups()
{
    // The stream stays untouched, so pages added in this session are lost on saving; the warning
    // appears only if there are some.
    if (m_groupsOfOtherVersion) {
        if (!m_groups.GetIds().empty())
            qCWarning(lcJobFile).noquote() << "the group pages made in" << m_path
                                           << "are not saved: the file keeps its pages of another version";
        return;
    }
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kGroupStorage, true);
    jobfile::RewriteStream(*this, storage.Get(), kGroupList, [this](Archive& archive) {
        // The word has to come first, as LoadGroups reads it before the list.
        archive.WriteWord(kGroupsWord);
        WriteGroupsList(archive, m_groups);
    });
}

void CTheDocumentQZH::ResetGroups()
{
    m_groups.Clear();
    // The flag must fall together with the list: LoadGroups does not reach it for a file without
    // the stream, and a flag left over would stop that job's pages from being saved.
    m_groupsOfOtherVersion = false;
}
