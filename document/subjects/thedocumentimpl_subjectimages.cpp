// The images matched with a subject and the subject selections, over the match and subject
// operations of whichever back end holds the job.

#include "document/thedocumentimpl.h"

#include "document/images/imagesets.h"

#include <algorithm>
#include <set>

namespace {

// Hands the subject's matches to the visitor from the front or from the back, until it
// answers true.
template <class Visit>
void VisitMatches(const CTheDocumentImpl::ObjectIds& matches, bool fromFront, Visit visit)
{
    const std::size_t count = matches.size();
    for (std::size_t i = 0; i < count; ++i)
        if (visit(matches[fromFront ? i : count - 1 - i]))
            return;
}

} // namespace

bool CTheDocumentImpl::HasSubjectMatchedImage(const CObjectID& subject)
{
    const ObjectIds matches = GetImagesMatchedWithSubject(subject);
    return std::any_of(matches.begin(), matches.end(), [this](const CObjectID& match) { return HasMatchImage(match); });
}

SubjectMatchSummary CTheDocumentImpl::GetSubjectMatchSummary(const CObjectID& subject)
{
    SubjectMatchSummary summary;
    VisitMatches(GetImagesMatchedWithSubject(subject), false, [&](const CObjectID& match) {
        if (!HasMatchImage(match)) {
            summary.HasMatchWithoutImage = true;
            return false;
        }
        ++summary.ImageCount;
        summary.HasPrimary = IsPrimaryImage(match);
        return summary.HasPrimary;
    });
    return summary;
}

CObjectID CTheDocumentImpl::GetSubjectPrimaryImage(const CObjectID& subject)
{
    const ObjectIds matches = GetImagesMatchedWithSubject(subject);
    if (matches.empty())
        return CObjectID();
    const bool fromFront = IsPrimaryImageFirst();
    // A primary match ends the search, even one whose number no image carries.
    CObjectID chosen;
    VisitMatches(matches, fromFront, [&](const CObjectID& match) {
        if (IsPrimaryImage(match))
            chosen = match;
        return !chosen.isEmpty();
    });
    if (chosen.isEmpty()) {
        chosen = fromFront ? matches.front() : matches.back();
        if (!HasMatchImage(chosen))
            return CObjectID();
    }
    return GetImageAtNumber(GetMatchImageNumber(chosen), kIndividualImages);
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetSubjectMatchedImages(const CObjectID& subject)
{
    std::set<std::int32_t> numbers;
    for (const CObjectID& match : GetImagesMatchedWithSubject(subject))
        if (HasMatchImage(match))
            numbers.insert(GetMatchImageNumber(match));
    ObjectIds images;
    for (const std::int32_t number : numbers)
        images.push_back(GetImageAtNumber(number, kIndividualImages));
    return images;
}

void CTheDocumentImpl::ClearSubjectPrimaryImage(const CObjectID& subject)
{
    for (const CObjectID& match : GetImagesMatchedWithSubject(subject))
        SetPrimaryImage(match, false);
}

SubjectSelection CTheDocumentImpl::SelectSubjects(const ObjectIds& includeFolders, const ObjectIds& excludeFolders,
                                                  const ObjectIds& includeSubjects, const ObjectIds& excludeSubjects)
{
    std::set<CObjectID> selected;
    for (const CObjectID& folder : includeFolders) {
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
    for (const CObjectID& subject : selected) {
        selection.Selected.Insert(subject);
        if (!HasSubjectMatchedImage(subject))
            selection.WithoutImages.Insert(subject);
    }
    return selection;
}
