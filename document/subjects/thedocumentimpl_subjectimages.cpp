// The images matched with a subject and the subject selections, over the match and subject
// operations of whichever back end holds the job.

#include "document/thedocumentimpl.h"

#include <set>

namespace {

// Pairs the ID with the subject kind, so that the match operations, which serve several kinds of
// target, look among subject matches.
MatchTargetRef Subject(const CObjectID& subject)
{
    return {MatchRecord::kSubject, subject};
}

} // namespace

bool CTheDocumentImpl::HasSubjectMatchedImage(const CObjectID& subject)
{
    return HasMatchedImage(Subject(subject));
}

SubjectMatchSummary CTheDocumentImpl::GetSubjectMatchSummary(const CObjectID& subject)
{
    return GetMatchedImagesSummary(Subject(subject));
}

CObjectID CTheDocumentImpl::GetSubjectPrimaryImage(const CObjectID& subject)
{
    return GetMatchedPrimaryImage(Subject(subject));
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetSubjectMatchedImages(const CObjectID& subject)
{
    return GetMatchedImages(Subject(subject));
}

void CTheDocumentImpl::ClearSubjectPrimaryImage(const CObjectID& subject)
{
    ClearMatchedPrimaryImages(Subject(subject));
}

// Inclusions are gathered first and exclusions taken out afterwards, so an exclusion wins: a
// subject named in includeSubjects is still dropped if it is in an excluded folder.
SubjectSelection CTheDocumentImpl::SelectSubjects(const ObjectIds& includeFolders, const ObjectIds& excludeFolders,
                                                  const ObjectIds& includeSubjects, const ObjectIds& excludeSubjects)
{
    // A set, so a subject found through several folders counts once; it also means the order of
    // the arguments is lost.
    std::set<CObjectID> selected;
    for (const CObjectID& folder : includeFolders) {
        // Among the included folders the empty ID stands for all subjects of the job. The excluded
        // folders below have no such special case.
        if (folder.isEmpty()) {
            const ObjectIds all = GetSubjects();
            selected.insert(all.begin(), all.end());
        } else if (FolderExists(folder)) {
            const ObjectIds members = GetSubjectsInFolder(folder);
            selected.insert(members.begin(), members.end());
        }
    }
    for (const CObjectID& subject : includeSubjects)
        if (SubjectExists(subject))
            selected.insert(subject);
    for (const CObjectID& folder : excludeFolders)
        for (const CObjectID& subject : GetSubjectsInFolder(folder))
            selected.erase(subject);
    for (const CObjectID& subject : excludeSubjects)
        selected.erase(subject);

    SubjectSelection selection;
    // Images are looked up only for subjects that survived the exclusions, so WithoutImages is
    // always a part of Selected.
    for (const CObjectID& subject : selected) {
        selection.Selected.Insert(subject);
        if (!HasSubjectMatchedImage(subject))
            selection.WithoutImages.Insert(subject);
    }
    return selection;
}
