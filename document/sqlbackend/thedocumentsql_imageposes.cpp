// The SQL back end's poses: ImagePoses rows that make an image the picture of its subject,
// family or folder for a pose, and the lists of the poses in use.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/matchevents.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

namespace {

// Reads and changes which image stands for an owner in a given pose, over two kinds of cache: a
// pose set per image and a pose list per kind of owner. Reads fill these on first use. A change
// writes the rows, drops the affected entries through ForgetPoses and only then fires its events,
// so handlers that ask again get the new state.
QStringList PoseTexts(const PoseSet& poses)
{
    return QStringList(poses.begin(), poses.end());
}

} // namespace

// The reference points into the cache and holds until ForgetPoses erases the image's entry, so
// copy the set before changing poses. An image without poses gets an empty set, which is cached as
// well.
const PoseSet& CTheDocumentSQL::ImagePoses(const CObjectID& image)
{
    std::map<CObjectID, PoseSet>& poses = ImageLinks().Poses;
    if (const auto found = poses.find(image); found != poses.end())
        return found->second;
    PoseSet read;
    const auto rows = RunImageStatement(m_connection, "SELECT Pose FROM ImagePoses WHERE ImageID=?", {SqlIdValue(image)});
    while (rows->Next())
        read.insert(SqlColumn(*rows, 0).ToQString());
    return poses.insert_or_assign(image, std::move(read)).first->second;
}

QStringList CTheDocumentSQL::GetImagePose(const CObjectID& image)
{
    return PoseTexts(ImagePoses(image));
}

void CTheDocumentSQL::SetImagePose(const CObjectID& image, const QString& pose)
{
    if (pose.isEmpty())
        return;
    // An image is its own match here. The owner and the pose are the row's unique key, so
    // the insert takes the pose over from the owner's image that held it.
    const MatchTargetRef owner = GetPoseOwner(image);
    const char* statement = nullptr;
    switch (owner.Kind) {
    case MatchRecord::kSubject:
        statement = "INSERT INTO ImagePoses (ImageID,SubjectID,Pose) VALUES (?:3) ON DUPLICATE KEY UPDATE "
                    "ImageID=VALUES(ImageID),SubjectID=VALUES(SubjectID),FolderID=NULL";
        break;
    case MatchRecord::kFamily:
        statement = "INSERT INTO ImagePoses (ImageID,FamilyID,Pose) VALUES (?:3) ON DUPLICATE KEY UPDATE "
                    "ImageID=VALUES(ImageID),SubjectID=VALUES(SubjectID),FolderID=NULL";
        break;
    case MatchRecord::kFolder:
        statement = "INSERT INTO ImagePoses (ImageID,FolderID,Pose) VALUES (?:3) ON DUPLICATE KEY UPDATE "
                    "ImageID=VALUES(ImageID),FolderID=VALUES(FolderID),SubjectID=NULL";
        break;
    // An image whose owner is of another kind gets no row and no event.
    default:
        return;
    }
    // Asked before the insert: afterwards the row names the new image and the former holder can no
    // longer be found.
    const CObjectID holder = FindImageWithPose(owner, pose);
    RunImageStatement(m_connection, statement,
        {SqlIdValue(image), SqlIdValue(owner.ObjectID), sql::Value::FromString(pose)});
    ForgetPoses({holder, image});
    if (!holder.isEmpty()) {
        MatchChangedEvent lost(holder);
        FireEvent(lost);
    }
    MatchChangedEvent gained(image);
    FireEvent(gained);
}

// Removes the image's poses all at once, not a single one.
void CTheDocumentSQL::RemoveImagePose(const CObjectID& image)
{
    RunImageStatement(m_connection, "DELETE FROM ImagePoses WHERE ImageID=?", {SqlIdValue(image)});
    ForgetPoses({image});
    MatchChangedEvent changed(image);
    FireEvent(changed);
}

// The three lists are reset whole, since a pose taken from one image may still be in use by
// another. Erasing an id that has no entry, such as an empty holder, does nothing.
void CTheDocumentSQL::ForgetPoses(std::initializer_list<CObjectID> images)
{
    SqlImageLinkCache& links = ImageLinks();
    for (SqlPoseList* list : {&links.SubjectPoses, &links.FamilyPoses, &links.FolderPoses})
        *list = SqlPoseList();
    for (const CObjectID& image : images)
        links.Poses.erase(image);
}

QStringList CTheDocumentSQL::ReadPoseList(SqlPoseList& list, const char* statement)
{
    if (list.Stale) {
        const auto rows = RunImageStatement(m_connection, statement, {sql::Value::FromInt32(m_jobId)});
        while (rows->Next())
            list.Poses.insert(SqlColumn(*rows, 0).ToQString());
        // Cleared only after the last row, so a read that throws is repeated on the next call.
        list.Stale = false;
    }
    return PoseTexts(list.Poses);
}

// The NULL test drops the rows that the left join yields for subjects without a pose.
QStringList CTheDocumentSQL::GetSubjectPoses()
{
    return ReadPoseList(ImageLinks().SubjectPoses,
        "SELECT DISTINCT Pose FROM Subjects LEFT JOIN ImagePoses USING (SubjectID) WHERE Subjects.JobID=? AND Pose "
        "IS NOT NULL");
}

QStringList CTheDocumentSQL::GetFamilyPoses()
{
    return ReadPoseList(ImageLinks().FamilyPoses,
        "SELECT DISTINCT Pose FROM Families LEFT JOIN ImagePoses USING (FamilyID) WHERE Families.JobID=? AND Pose "
        "IS NOT NULL");
}

QStringList CTheDocumentSQL::GetFolderPoses()
{
    return ReadPoseList(ImageLinks().FolderPoses,
        "SELECT DISTINCT Pose FROM Folders LEFT JOIN ImagePoses USING (FolderID) WHERE Folders.JobID=? AND Pose "
        "IS NOT NULL");
}

void CTheDocumentSQL::UpdateImageMatchFromTable(const CObjectID& image)
{
    // The image's entry in the match table is the image itself.
    if (!IsMatched(image))
        return;
    // The others lose the primary mark before this image gains it, so two are not marked at once.
    // With images A, B and C of one owner and B passed in, A and C are cleared and then B is set.
    for (const CObjectID& other : GetImagesMatchedWith(GetPoseOwner(image))) {
        if (other != image)
            SetPrimaryImage(other, false);
    }
    SetPrimaryImage(image, true);
}
