// The back-end interface's group page operations: the defaults of a job without group pages,
// and the operations both back ends build alike from their own.

#include "document/thedocumentimpl.h"

#include "document/groups/group.h"
#include "document/subjects/groupoperations.h"

std::vector<CObjectID> CTheDocumentImpl::GetGroups()
{
    return {};
}

// The empty ID is the only sign that no group was made; the description, versions, copies and
// images are all dropped.
CObjectID CTheDocumentImpl::AddGroup(const CObjectID& /*folder*/, const GroupInfo& /*info*/,
                                     const CGroupVersions& /*versions*/, const CGroupCopies& /*copies*/,
                                     const CGroupImages& /*images*/)
{
    return CObjectID();
}

void CTheDocumentImpl::RemoveGroup(const CObjectID& /*group*/) {}

// Built on GetFolderGroup, so the two cannot disagree. With the default below, which answers the
// empty ID, this is false for every folder.
bool CTheDocumentImpl::HasFolderGroup(const CObjectID& folder)
{
    return !GetFolderGroup(folder).isEmpty();
}

CObjectID CTheDocumentImpl::GetGroupFolder(const CObjectID& /*group*/)
{
    return CObjectID();
}

CObjectID CTheDocumentImpl::GetFolderGroup(const CObjectID& /*folder*/)
{
    return CObjectID();
}

// Makes no key here: it answers whatever GetGroupKey has, which may be empty. A back end that
// creates keys on demand has to do so in its own version.
QString CTheDocumentImpl::GetOrMakeGroupKey(const CObjectID& group)
{
    return GetGroupKey(group);
}

QString CTheDocumentImpl::RenewGroupKey(const CObjectID& /*group*/)
{
    return QString();
}

QString CTheDocumentImpl::GetGroupKey(const CObjectID& /*group*/)
{
    return QString();
}

CObjectID CTheDocumentImpl::FindGroupByKey(const QString& /*key*/)
{
    return CObjectID();
}

GroupInfo CTheDocumentImpl::GetGroupInfo(const CObjectID& /*group*/)
{
    return GroupInfo();
}

// The description is dropped without a sign, as in the other group setters here; reading it back
// gives a default GroupInfo.
void CTheDocumentImpl::SetGroupDescription(const CObjectID& /*group*/, const GroupInfo& /*info*/) {}

CGroupImages CTheDocumentImpl::GetGroupImages(const CObjectID& /*group*/)
{
    return CGroupImages();
}

void CTheDocumentImpl::SetGroupImages(const CObjectID& /*group*/, const CGroupImages& /*images*/) {}

CGroupNames CTheDocumentImpl::GetGroupNames(const CObjectID& /*group*/)
{
    return CGroupNames();
}

void CTheDocumentImpl::SetGroupNames(const CObjectID& /*group*/, const CGroupNames& /*names*/) {}

CGroupCopies CTheDocumentImpl::GetGroupCopies(const CObjectID& /*group*/)
{
    return CGroupCopies();
}

void CTheDocumentImpl::SetGroupCopies(const CObjectID& /*group*/, const CGroupCopies& /*copies*/) {}

CGroupVersions CTheDocumentImpl::GetGroupVersions(const CObjectID& /*group*/)
{
    return CGroupVersions();
}

void CTheDocumentImpl::SetGroupVersions(const CObjectID& /*group*/, const CGroupVersions& /*versions*/) {}

// RemoveImageFromGroups finds its groups through this list, so a back end that keeps groups must
// answer it for an image to be taken out of them.
std::vector<CObjectID> CTheDocumentImpl::GetImageGroups(const CObjectID& /*image*/)
{
    return {};
}

std::vector<CObjectID> CTheDocumentImpl::GetGroupImageIds(const CObjectID& group)
{
    return GetGroupImages(group).GetImageIds();
}

// The helper gets the first part of the group's info, the group's folder and a way to look up
// folder names, so it needs no access to the document itself. The folder may be the empty ID, as
// it is with the defaults above.
QString CTheDocumentImpl::GetGroupName(const CObjectID& group)
{
    return groupops::GroupName(GetGroupInfo(group).first, GetGroupFolder(group),
                               [this](const CObjectID& folder) { return GetFolderName(folder); });
}

// Unlike the name, the title takes nothing from the group's info. It is built from the folder
// alone, with a parent lookup that lets the helper reach the folders above it.
QString CTheDocumentImpl::GetGroupTitle(const CObjectID& group)
{
    return groupops::GroupTitle(
        GetGroupFolder(group), [this](const CObjectID& folder) { return GetFolderName(folder); },
        [this](const CObjectID& folder) { return GetFolderParent(folder); });
}

// Reads each group's images, takes the image out and stores the rest. The list of groups is
// complete before the first group changes, so storing does not disturb the loop. No group is
// removed here, even when its last image goes.
void CTheDocumentImpl::RemoveImageFromGroups(const CObjectID& image)
{
    for (const CObjectID& group : GetImageGroups(image))
        SetGroupImages(group, groupops::WithoutImage(GetGroupImages(group), image));
}

std::vector<CObjectID> CTheDocumentImpl::GetSubjectGroupsOfSubType(const CObjectID& /*subject*/,
                                                                   const QString& /*subType*/)
{
    return {};
}

std::vector<CObjectID> CTheDocumentImpl::GetSubjectGroups(const CObjectID& /*subject*/)
{
    return {};
}
