// The group pages of another job brought into this one, each into the page of the folder its
// own folder was merged into. Runs after the folders, subjects and images, whose maps it reads.

#include "document/thedocument.h"

#include "document/groupnames/groupnames.h"
#include "document/groups/group.h"
#include "document/groups/pagedefaults.h"
#include "document/merge/mergedata.h"

namespace {

// The target's images followed by the source's whose image was merged, under the new ids;
// the second id is the source job's own and is not carried.
CGroupImages MergedImages(const CGroupImages& own, const CGroupImages& incoming, const CMergeData& data)
{
    CGroupImages images = own;
    for (const CGroupImages::IMAGE& image : incoming) {
        const CObjectID mapped = CMergeData::Mapped(data.ImageMap, image.ImageID);
        if (!mapped.isEmpty())
            images.Append(CGroupImages::IMAGE(mapped, image.Description));
    }
    return images;
}

// The rows of names with each subject mapped to the target's (none when it was not merged);
// faces belong to the source's photo and the unplaced names stay behind.
CGroupNames MappedNames(const CGroupNames& incoming, const CMergeData& data)
{
    CGroupNames names;
    for (std::int32_t row = 0; row < incoming.GetRowCount(); ++row) {
        const CGroupNames::ROW& from = incoming.GetRow(row);
        const std::int32_t added = names.AddRow(from.Description, from.Type);
        for (const CGroupNames::NAME& name : from.Names) {
            CGroupNames::NAME copy;
            copy.Type = name.Type;
            copy.Text = name.Text;
            copy.SubjectID = name.SubjectID.isEmpty() ? CObjectID() : CMergeData::Mapped(data.SubjectMap, name.SubjectID);
            copy.Prefix = name.Prefix;
            copy.Suffix = name.Suffix;
            names.AddName(added, copy);
        }
    }
    return names;
}

} // namespace

void CTheDocument::MergeJobGroups(CTheDocument& source, CMergeData& data)
{
    for (const CObjectID& group : source.GetGroups())
        MergeJobGroup(source, group, data);
}

void CTheDocument::MergeJobGroup(CTheDocument& source, const CObjectID& group, CMergeData& data)
{
    const CObjectID sourceFolder = source.GetGroupFolder(group);
    const CObjectID folder = sourceFolder.isEmpty() ? CObjectID() : CMergeData::Mapped(data.FolderMap, sourceFolder);
    if (folder.isEmpty())
        return;
    const CObjectID page = HasFolderGroup(folder)
                               ? GetFolderGroup(folder)
                               : AddGroup(folder, GroupInfo(), CGroupVersions(), PageDefaults(), CGroupImages());

    SetGroupDescription(page, source.GetGroupInfo(group));
    SetGroupVersions(page, source.GetGroupVersions(group));
    SetGroupImages(page, MergedImages(GetGroupImages(page), source.GetGroupImages(group), data));
    const CGroupNames names = source.GetGroupNames(group);
    if (names.GetRowCount() > 0)
        SetGroupNames(page, MappedNames(names, data));
    if (GetGroupCopies(page).IsEmpty())
        SetGroupCopies(page, source.GetGroupCopies(group));
    data.GroupMap[group] = page;
}
