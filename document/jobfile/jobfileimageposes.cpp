// The poses of a job file's images and the primary image of a target. The poses live in the
// image's match entry as one text, every pose followed by a tab; reading stops at the first
// empty piece, so an empty pose is never stored.
#include "document/jobfile/thedocumentqzh.h"

#include "document/images/imagesets.h"
#include "foundation/text/numberfirstorder.h"

#include <set>
#include <vector>

namespace {

using PoseSet = std::set<QString, NumberFirstLess>;

constexpr QChar kPoseEnd = u'\t';

// Where one pose stands in the text.
struct PosePiece {
    qsizetype at = 0;
    qsizetype length = 0;
};

std::vector<PosePiece> PosePieces(const QString& poses)
{
    std::vector<PosePiece> pieces;
    qsizetype at = 0;
    while (at < poses.size()) {
        const qsizetype tab = poses.indexOf(kPoseEnd, at);
        const qsizetype end = tab < 0 ? poses.size() : tab;
        if (end == at)
            break;
        pieces.push_back({at, end - at});
        at = end + 1;
    }
    return pieces;
}

void AddPoses(PoseSet& set, const QString& poses)
{
    for (const PosePiece& piece : PosePieces(poses))
        set.insert(poses.mid(piece.at, piece.length));
}

QStringList PoseTexts(const PoseSet& set)
{
    return QStringList(set.begin(), set.end());
}

// The piece that is the pose but for case; none when the text does not hold it.
const PosePiece* FindPose(const std::vector<PosePiece>& pieces, const QString& poses, const QString& pose)
{
    for (const PosePiece& piece : pieces) {
        if (piece.length == pose.size()
            && QStringView(poses).mid(piece.at, piece.length).compare(pose, Qt::CaseInsensitive) == 0)
            return &piece;
    }
    return nullptr;
}

// Only folders, subjects and families have poses and a primary image.
bool HasPoses(const MatchRecord& entry)
{
    return entry.Kind == MatchRecord::kFolder || entry.Kind == MatchRecord::kSubject
        || entry.Kind == MatchRecord::kFamily;
}

MatchTarget TargetKeyOf(const MatchRecord& entry)
{
    return {entry.Kind, entry.ObjectID, QString()};
}

} // namespace

QStringList CTheDocumentQZH::GetImagePose(const CObjectID& image)
{
    const CObjectID matchId = GetImageMatchEntry(image);
    if (matchId.isEmpty())
        return {};
    PoseSet poses;
    AddPoses(poses, GetMatchTable().GetEntry(matchId).Poses);
    return PoseTexts(poses);
}

void CTheDocumentQZH::SetImagePose(const CObjectID& image, const QString& pose)
{
    const CObjectID matchId = GetImageMatchEntry(image);
    if (matchId.isEmpty() || pose.isEmpty())
        return;
    CMatchTable& table = GetMatchTable();
    const MatchRecord& own = table.GetEntry(matchId);
    if (!HasPoses(own))
        return;
    const ObjectIds sameTarget = CollectMatchesOf(TargetKeyOf(own));
    // Whoever holds the pose gives it up, each entry its first piece of it.
    for (const CObjectID& id : sameTarget) {
        MatchRecord entry = table.GetEntry(id);
        if (!match::HasImage(entry))
            continue;
        const std::vector<PosePiece> pieces = PosePieces(entry.Poses);
        const PosePiece* held = FindPose(pieces, entry.Poses, pose);
        if (held == nullptr)
            continue;
        if (GetImageAtNumber(entry.ImageNumber, kIndividualImages) == image)
            return;
        entry.Poses.remove(held->at, held->length + 1);
        UpdateMatchEntry(id, entry);
    }
    for (const CObjectID& id : sameTarget) {
        MatchRecord entry = table.GetEntry(id);
        if (!match::HasImage(entry) || GetImageAtNumber(entry.ImageNumber, kIndividualImages) != image)
            continue;
        entry.Poses += pose + kPoseEnd;
        UpdateMatchEntry(id, entry);
        return;
    }
}

void CTheDocumentQZH::RemoveImagePose(const CObjectID& image)
{
    const CObjectID matchId = GetImageMatchEntry(image);
    if (matchId.isEmpty())
        return;
    MatchRecord entry = GetMatchTable().GetEntry(matchId);
    entry.Poses.clear();
    UpdateMatchEntry(matchId, entry);
}

QStringList CTheDocumentQZH::CollectPoses(std::int32_t kind)
{
    PoseSet poses;
    CMatchTable& table = GetMatchTable();
    for (auto at = table.Begin(); at.IsValid(); at = table.Next(at)) {
        if (at.GetEntry().Kind == kind)
            AddPoses(poses, at.GetEntry().Poses);
    }
    return PoseTexts(poses);
}

QStringList CTheDocumentQZH::GetSubjectPoses()
{
    return CollectPoses(MatchRecord::kSubject);
}

QStringList CTheDocumentQZH::GetFamilyPoses()
{
    return CollectPoses(MatchRecord::kFamily);
}

QStringList CTheDocumentQZH::GetFolderPoses()
{
    return CollectPoses(MatchRecord::kFolder);
}

void CTheDocumentQZH::UpdateImageMatchFromTable(const CObjectID& image)
{
    const CObjectID matchId = GetImageMatchEntry(image);
    if (matchId.isEmpty())
        return;
    const MatchRecord& entry = GetMatchTable().GetEntry(matchId);
    if (!HasPoses(entry))
        return;
    for (const CObjectID& other : CollectMatchesOf(TargetKeyOf(entry))) {
        if (other != matchId)
            SetPrimaryImage(other, false);
    }
    SetPrimaryImage(matchId, true);
}
