// The images matched with a subject, family or folder, alike for every back end: built on the
// owner's matches and their records.

#include "document/thedocumentimpl.h"

#include "document/images/imagesets.h"
#include "foundation/text/numberfirstorder.h"

#include <algorithm>
#include <set>

namespace {

// Hands the matches to the visitor from the front or from the back, until it answers true.
template <class Visit>
void VisitMatches(const CTheDocumentImpl::ObjectIds& matches, bool fromFront, Visit visit)
{
    // The index counts up in both directions, which keeps the unsigned arithmetic from wrapping.
    // With three matches, walking from the back visits 2, 1, 0; with none, the loop body does not
    // run.
    const std::size_t count = matches.size();
    for (std::size_t i = 0; i < count; ++i)
        if (visit(matches[fromFront ? i : count - 1 - i]))
            return;
}

MatchTargetRef Family(const CObjectID& family)
{
    return {MatchRecord::kFamily, family};
}

MatchTargetRef Folder(const CObjectID& folder)
{
    return {MatchRecord::kFolder, folder};
}

} // namespace

// Stops at the first match that has an image, so it costs less than building the list of images.
bool CTheDocumentImpl::HasMatchedImage(const MatchTargetRef& owner)
{
    const ObjectIds matches = GetImagesMatchedWith(owner);
    return std::any_of(matches.begin(), matches.end(), [this](const CObjectID& match) { return HasMatchImage(match); });
}

// Walks from the back and stops at the first primary match, so the count and the flag for matches
// without an image cover the matches visited up to there. For matches a, b, c with images, where b
// is primary, c and b are counted and ImageCount is 2.
MatchedImagesSummary CTheDocumentImpl::GetMatchedImagesSummary(const MatchTargetRef& owner)
{
    MatchedImagesSummary summary;
    VisitMatches(GetImagesMatchedWith(owner), false, [&](const CObjectID& match) {
        if (!HasMatchImage(match)) {
            summary.HasMatchWithoutImage = true;
            // Returning false keeps the walk going; a match without an image is neither counted
            // nor asked whether it is primary.
            return false;
        }
        ++summary.ImageCount;
        summary.HasPrimary = IsPrimaryImage(match);
        return summary.HasPrimary;
    });
    return summary;
}

CObjectID CTheDocumentImpl::GetMatchedPrimaryImage(const MatchTargetRef& owner)
{
    const ObjectIds matches = GetImagesMatchedWith(owner);
    // The fallback below calls front or back, which must not be done on an empty list.
    if (matches.empty())
        return CObjectID();
    // Sets both the direction of the search and the end used when there is no primary match.
    const bool fromFront = IsPrimaryImageFirst();
    // A primary match ends the search, even one whose number no image carries.
    CObjectID chosen;
    VisitMatches(matches, fromFront, [&](const CObjectID& match) {
        if (IsPrimaryImage(match))
            chosen = match;
        return !chosen.isEmpty();
    });
    // With no primary match, the match at the starting end stands in: the first of a, b, c when
    // searching from the front, c when searching from the back. That one match is tested, and if
    // it has no image the answer is empty.
    if (chosen.isEmpty()) {
        chosen = fromFront ? matches.front() : matches.back();
        if (!HasMatchImage(chosen))
            return CObjectID();
    }
    return GetImageAtNumber(GetMatchImageNumber(chosen), kIndividualImages);
}

// Gives the images in ascending order of image number, not in match order. Matches with the
// numbers 7, 3, 7 yield the images at 3 and 7, because the set sorts them and drops the repeat.
CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetMatchedImages(const MatchTargetRef& owner)
{
    std::set<std::int32_t> numbers;
    // The test keeps the number of a match without an image, -1 by default, out of the set.
    for (const CObjectID& match : GetImagesMatchedWith(owner))
        if (HasMatchImage(match))
            numbers.insert(GetMatchImageNumber(match));
    ObjectIds images;
    for (const std::int32_t number : numbers)
        images.push_back(GetImageAtNumber(number, kIndividualImages));
    return images;
}

// Clears the mark on all matches of the owner, so it also holds when more than one is marked. The
// list is a returned copy, so changing matches during the loop does not disturb it.
void CTheDocumentImpl::ClearMatchedPrimaryImages(const MatchTargetRef& owner)
{
    for (const CObjectID& match : GetImagesMatchedWith(owner))
        SetPrimaryImage(match, false);
}

QStringList CTheDocumentImpl::GetMatchedImagePoses(const MatchTargetRef& owner)
{
    // The comparator decides the order and also what counts as a duplicate. Of two spellings it
    // treats as equal, the one from the image with the lower number stays.
    std::set<QString, NumberFirstLess> poses;
    for (const CObjectID& image : GetMatchedImages(owner)) {
        const QStringList held = GetImagePose(image);
        poses.insert(held.begin(), held.end());
    }
    return QStringList(poses.begin(), poses.end());
}

QStringList CTheDocumentImpl::GetSubjectImagePoses(const CObjectID& subject)
{
    return GetMatchedImagePoses({MatchRecord::kSubject, subject});
}

bool CTheDocumentImpl::HasFamilyMatchedImage(const CObjectID& family)
{
    return HasMatchedImage(Family(family));
}

MatchedImagesSummary CTheDocumentImpl::GetFamilyImageSummary(const CObjectID& family)
{
    return GetMatchedImagesSummary(Family(family));
}

CObjectID CTheDocumentImpl::GetFamilyPrimaryImage(const CObjectID& family)
{
    return GetMatchedPrimaryImage(Family(family));
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetFamilyIndividualImages(const CObjectID& family)
{
    return GetMatchedImages(Family(family));
}

void CTheDocumentImpl::ClearFamilyPrimaryImage(const CObjectID& family)
{
    ClearMatchedPrimaryImages(Family(family));
}

QStringList CTheDocumentImpl::GetFamilyImagePoses(const CObjectID& family)
{
    return GetMatchedImagePoses(Family(family));
}

bool CTheDocumentImpl::HasFolderImages(const CObjectID& folder)
{
    return HasMatchedImage(Folder(folder));
}

MatchedImagesSummary CTheDocumentImpl::GetFolderImageSummary(const CObjectID& folder)
{
    return GetMatchedImagesSummary(Folder(folder));
}

CObjectID CTheDocumentImpl::GetFolderPrimaryImage(const CObjectID& folder)
{
    return GetMatchedPrimaryImage(Folder(folder));
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetFolderMatchedImages(const CObjectID& folder)
{
    return GetMatchedImages(Folder(folder));
}

void CTheDocumentImpl::ClearFolderPrimaryImage(const CObjectID& folder)
{
    ClearMatchedPrimaryImages(Folder(folder));
}

QStringList CTheDocumentImpl::GetFolderImagePoses(const CObjectID& folder)
{
    return GetMatchedImagePoses(Folder(folder));
}
