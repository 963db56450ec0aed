// The document's group page operations, forwarded to the back end.

#include "document/thedocument.h"

#include "document/groups/group.h"
#include "document/orders/objectref.h"
#include "document/subjects/groupoperations.h"

std::vector<CObjectID> CTheDocument::GetGroups()
{
    // Without a back end the list is empty, so callers can loop over it without a check.
    return m_impl ? m_impl->GetGroups() : std::vector<CObjectID>();
}

CObjectID CTheDocument::AddGroup(const CObjectID& folder, const GroupInfo& info, const CGroupVersions& versions,
                                 const CGroupCopies& copies, const CGroupImages& images)
{
    // An empty id means that nothing was added, as when there is no back end.
    return m_impl ? m_impl->AddGroup(folder, info, versions, copies, images) : CObjectID();
}

void CTheDocument::RemoveGroup(const CObjectID& group)
{
    if (m_impl)
        m_impl->RemoveGroup(group);
}

bool CTheDocument::HasFolderGroup(const CObjectID& folder)
{
    return m_impl && m_impl->HasFolderGroup(folder);
}

CObjectID CTheDocument::GetGroupFolder(const CObjectID& group)
{
    // Without a back end this gives an empty id, which GetGroupTitle and CountGroupCopies pass on
    // as the folder.
    return m_impl ? m_impl->GetGroupFolder(group) : CObjectID();
}

CObjectID CTheDocument::GetFolderGroup(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderGroup(folder) : CObjectID();
}

GroupInfo CTheDocument::GetGroupInfo(const CObjectID& group)
{
    // CountGroupCopies uses the second member of this pair, so a change to what it holds also
    // changes the counts.
    return m_impl ? m_impl->GetGroupInfo(group) : GroupInfo();
}

void CTheDocument::SetGroupDescription(const CObjectID& group, const GroupInfo& info)
{
    // Takes the whole GroupInfo, not only a text, so a caller changing one part should start from
    // GetGroupInfo.
    if (m_impl)
        m_impl->SetGroupDescription(group, info);
}

CGroupImages CTheDocument::GetGroupImages(const CObjectID& group)
{
    // The images are returned by value: changes to them reach the group only through
    // SetGroupImages.
    return m_impl ? m_impl->GetGroupImages(group) : CGroupImages();
}

void CTheDocument::SetGroupImages(const CObjectID& group, const CGroupImages& images)
{
    if (m_impl)
        m_impl->SetGroupImages(group, images);
}

CGroupNames CTheDocument::GetGroupNames(const CObjectID& group)
{
    // One of the inputs of CountGroupCopies, which gets empty names when there is no back end.
    return m_impl ? m_impl->GetGroupNames(group) : CGroupNames();
}

void CTheDocument::SetGroupNames(const CObjectID& group, const CGroupNames& names)
{
    if (m_impl)
        m_impl->SetGroupNames(group, names);
}

CGroupCopies CTheDocument::GetGroupCopies(const CObjectID& group)
{
    return m_impl ? m_impl->GetGroupCopies(group) : CGroupCopies();
}

void CTheDocument::SetGroupCopies(const CObjectID& group, const CGroupCopies& copies)
{
    if (m_impl)
        m_impl->SetGroupCopies(group, copies);
}

CGroupVersions CTheDocument::GetGroupVersions(const CObjectID& group)
{
    return m_impl ? m_impl->GetGroupVersions(group) : CGroupVersions();
}

void CTheDocument::SetGroupVersions(const CObjectID& group, const CGroupVersions& versions)
{
    if (m_impl)
        m_impl->SetGroupVersions(group, versions);
}

std::vector<CObjectID> CTheDocument::GetImageGroups(const CObjectID& image)
{
    return m_impl ? m_impl->GetImageGroups(image) : std::vector<CObjectID>();
}

std::vector<CObjectID> CTheDocument::GetGroupImageIds(const CObjectID& group)
{
    return m_impl ? m_impl->GetGroupImageIds(group) : std::vector<CObjectID>();
}

QString CTheDocument::GetGroupName(const CObjectID& group)
{
    return m_impl ? m_impl->GetGroupName(group) : QString();
}

QString CTheDocument::GetGroupTitle(const CObjectID& group)
{
    // The title is worked out in groupops, which knows no document: it starts from the group's
    // folder and gets names and parents through these two functions. Both stay within this call,
    // so capturing this is enough.
    return groupops::GroupTitle(
        GetGroupFolder(group), [this](const CObjectID& folder) { return GetFolderName(folder); },
        [this](const CObjectID& folder) { return GetFolderParent(folder); });
}

GroupCopyCounts CTheDocument::CountGroupCopies(const CObjectID& group, std::int32_t source)
{
    // The counting rules live in groupops; the sources are functions so that subjects and orders
    // are read only if the chosen source needs them.
    groupops::CopyCountSources sources;
    // The group is captured by reference, which holds because sources does not outlive this call.
    sources.folderSubjects = [this, &group] { return GetSubjectsInFolder(GetGroupFolder(group)); };
    // Called with one subject at a time, it turns that subject's ordered options into copies by
    // sub type and version.
    sources.orderedProducts = [this](const CObjectID& subject) {
        groupops::OrderedGroupProducts products;
        for (const auto& [subType, versions] : GetOrderedProductOptions(CObjectRef(CObjectRef::kSubject, subject)))
            for (const auto& [version, copies] : versions)
                products[subType][version] += copies;
        return products;
    };
    // The stored description, copies and names are read here whichever source is chosen; only the
    // subjects and orders wait for a call.
    return groupops::CountGroupCopies(source, GetGroupInfo(group).second, GetGroupCopies(group), GetGroupNames(group),
                                      sources);
}
