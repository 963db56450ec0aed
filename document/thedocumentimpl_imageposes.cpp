// The poses of matched images as every back end reads them: through the matches of a
// folder, subject or family and each matched image's own pose set.

#include "document/thedocumentimpl.h"

#include "foundation/text/numberfirstorder.h"

#include <algorithm>

// Finds an image by pose, and the owner of a match, without knowing which kind of owner is
// involved. The three public searches wrap their id in a MatchTargetRef, FindImageWithPose asks
// GetImagesMatchedWith for that owner's matches, and the switch there picks the list by kind. The
// lists hold match ids, not image ids, so each match has to be turned into its image before its
// poses can be read.
CObjectID CTheDocumentImpl::FindFolderImageWithPose(const CObjectID& folder, const QString& pose)
{
    return FindImageWithPose({MatchRecord::kFolder, folder}, pose);
}

CObjectID CTheDocumentImpl::FindSubjectImageWithPose(const CObjectID& subject, const QString& pose)
{
    return FindImageWithPose({MatchRecord::kSubject, subject}, pose);
}

CObjectID CTheDocumentImpl::FindFamilyImageWithPose(const CObjectID& family, const QString& pose)
{
    return FindImageWithPose({MatchRecord::kFamily, family}, pose);
}

MatchTargetRef CTheDocumentImpl::GetPoseOwner(const CObjectID& match)
{
    // The kind is asked before the owner is fetched, because the default GetMatchedFolder,
    // GetMatchedSubject and GetMatchedFamily throw when called.
    if (IsMatchedWithFolder(match))
        return {MatchRecord::kFolder, GetMatchedFolder(match)};
    if (IsMatchedWithSubject(match))
        return {MatchRecord::kSubject, GetMatchedSubject(match)};
    if (IsMatchedWithFamily(match))
        return {MatchRecord::kFamily, GetMatchedFamily(match)};
    return {};
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetImagesMatchedWith(const MatchTargetRef& owner)
{
    switch (owner.Kind) {
    case MatchRecord::kFolder:
        return GetImagesMatchedWithFolder(owner.ObjectID);
    case MatchRecord::kSubject:
        return GetImagesMatchedWithSubject(owner.ObjectID);
    case MatchRecord::kFamily:
        return GetImagesMatchedWithFamily(owner.ObjectID);
    default:
        return {};
    }
}

// The first match in list order that holds the pose decides; an empty id means that none does.
CObjectID CTheDocumentImpl::FindImageWithPose(const MatchTargetRef& owner, const QString& pose)
{
    for (const CObjectID& match : GetImagesMatchedWith(owner)) {
        const CObjectID image = GetMatchImage(match);
        // A match may have no image, and then there are no poses to compare.
        if (image.isEmpty())
            continue;
        const QStringList poses = GetImagePose(image);
        if (std::any_of(poses.begin(), poses.end(), [&](const QString& held) { return SameNumberFirst(held, pose); }))
            return image;
    }
    return {};
}
