// Bringing the folders of another job into this one: each source folder is either found
// among this job's folders or made new, and the merge data remembers which target folder
// it became, for the subjects, families and images merged after it.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailsvalues.h"
#include "document/details/folderdata.h"
#include "document/merge/mergedata.h"
#include "document/merge/mergedetailvalues.h"
#include "document/merge/mergeids.h"
#include "document/merge/mergevalues.h"
#include "document/thedocumentimpl.h"
#include "shell/filemergesetupdlg.h"

#include <set>

namespace {

// Gives the text by which folders of the two jobs are compared. Both jobs go through this one
// function, each with its own folder fields, so the texts are built the same way; an empty result
// is left out of both maps and never matches anything.
QString FolderText(CTheDocument& document, const CObjectID& folder)
{
    return MatchingText(document.GetDetailFieldSet().FolderFields, document.GetFolderDetails(folder), document.GetFolderName(folder));
}

} // namespace

void CTheDocument::MergeFolders(CTheDocument& source, CMergeData& data)
{
    for (const CObjectID& folder : source.GetFolders())
        if (const QString text = FolderText(source, folder); !text.isEmpty())
            data.FolderTexts[folder] = text;
    // This index is complete before the first folder is merged, so folders the merge creates are
    // not in it, and two source folders with the same text cannot meet through it on a new one.
    // When two folders of this job share a text, the later one listed replaces the earlier.
    for (const CObjectID& folder : GetFolders())
        if (const QString text = FolderText(*this, folder); !text.isEmpty())
            data.FoldersByText[text] = folder;
    // The list may come in any order, since MergeFolder brings in a folder's parent before the
    // folder itself.
    for (const CObjectID& folder : source.GetFolders())
        MergeFolder(source, folder, data);
}

CObjectID CTheDocument::MergeFolder(CTheDocument& source, const CObjectID& folder, CMergeData& data)
{
    // A folder can be reached as a parent and again in its own turn; the map makes the second
    // visit return the first result instead of adding it twice.
    if (data.FolderMap.count(folder))
        return CMergeData::Mapped(data.FolderMap, folder);
    const bool sameKind = GetKind() == source.GetKind();
    // An equal id counts as the same folder only between jobs of the same kind.
    const bool sameIdHere = sameKind && FolderExists(folder);

    if (!source.FolderExists(folder)) {
        // A reference to a folder the source no longer has still gets a target folder, so
        // that what refers to it can be mapped.
        CObjectID target = folder;
        if (!sameIdHere) {
            CFolderData record;
            record.FolderID = IdForNewObject(*this, folder, FolderExists(folder));
            target = m_impl->AddFolder(record, CObjectID());
            data.CreatedFolders.insert(target);
        }
        data.FolderMap[folder] = target;
        return target;
    }

    const CObjectID sourceParent = source.GetFolderParent(folder);
    // The parent goes first because AddFolder needs its target id: for A above B above C, merging
    // C adds A, then B, then C. A folder matched below keeps the place it has in this job.
    const CObjectID parent = sourceParent.isEmpty() ? CObjectID() : MergeFolder(source, sourceParent, data);

    CObjectID target;
    // The tries run from id to global id to key to text, each only while the target is still
    // empty. Without matching, the target stays empty and the folder is added even when its id
    // exists here.
    if (data.MatchesExisting()) {
        const std::string gid = source.m_impl->GetFolderGid(folder);
        const QString key = source.GetFolderKey(folder);
        const auto text = data.FolderTexts.find(folder);
        if (sameIdHere)
            target = folder;
        if (target.isEmpty() && !gid.empty())
            target = m_impl->FindFolderByGid(gid);
        if (target.isEmpty() && !key.isEmpty())
            target = FindFolderByKey(key);
        if (target.isEmpty() && text != data.FolderTexts.end())
            if (const auto found = data.FoldersByText.find(text->second); found != data.FoldersByText.end())
                target = found->second;
    }

    const DetailFields& sourceFields = source.GetDetailFieldSet().FolderFields;
    const DetailFields targetFields = GetDetailFieldSet().FolderFields;
    const std::set<QString> sourceTags = source.GetFolderTags(folder);
    if (target.isEmpty()) {
        CFolderData record = source.GetFolderInfo(folder);
        record.Details =
            MapSourceValues(source, *this, data.FolderFieldMap, sourceFields, targetFields, record.Details);
        if (data.MakesNewKeys())
            record.FolderKey.clear();
        // With matching off, the source's id may already be taken in this job, so it is checked
        // before the add.
        record.FolderID = IdForNewObject(*this, record.FolderID, FolderExists(record.FolderID));
        target = m_impl->AddFolder(record, parent);
        data.CreatedFolders.insert(target);
        if (!sourceTags.empty())
            SetFolderTags(target, sourceTags);
    } else {
        const DetailValues incoming = MapSourceValues(source, *this, data.FolderFieldMap, sourceFields, targetFields,
                                                      source.GetFolderDetails(folder));
        DetailValues values = GetFolderDetails(target);
        if (MergeDetailValues(TheMergeSettings().valuesMode, targetFields, values, incoming))
            SetFolderDetails(target, values);
        // Tags are joined to those already here whatever the values mode says.
        std::set<QString> tags = GetFolderTags(target);
        if (AddTags(tags, sourceTags))
            SetFolderTags(target, tags);
    }
    data.FolderMap[folder] = target;
    return target;
}
