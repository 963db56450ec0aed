// The poses of SQL images: an image's pose set, the lists of the poses in use, and how a pose
// passes from one image of a subject, family or folder to another.

#include "document/sqlbackend/sqlimagejob.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>

namespace {

class SqlImagePoses : public sqlbackendtest::SqlImageJob {
protected:
    void SetUp() override
    {
        SqlImageJob::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        subject = std::to_string(Insert("INSERT INTO Subjects (JobID) VALUES (" + std::to_string(job) + ")"));
        first = AddImageRow(",Type,Number", ",-2,1");
        second = AddImageRow(",Type,Number", ",-2,2");
    }

    // A pose row of the image for the owner (SubjectID, FamilyID or FolderID).
    void AddPose(const CObjectID& image, const std::string& ownerColumn, const std::string& owner,
                 const std::string& pose)
    {
        Run("INSERT INTO ImagePoses (ImageID," + ownerColumn + ",Pose) VALUES (" + image.toStdString() + "," + owner
            + ",'" + pose + "')");
    }
    int PoseRows(const CObjectID& image)
    {
        return Count("SELECT COUNT(*) FROM ImagePoses WHERE ImageID=" + image.toStdString());
    }

    std::string subject;
    CObjectID first;
    CObjectID second;
};

TEST_F(SqlImagePoses, AnImagesPosesAreListedNumbersFirstAndKeptOnceRead)
{
    for (const char* pose : {"side", "10", "2", "Front"})
        AddPose(first, "SubjectID", subject, pose);
    EXPECT_EQ(BackEnd().GetImagePose(first), (QStringList{"2", "10", "Front", "side"}));
    Run("DELETE FROM ImagePoses");
    EXPECT_EQ(BackEnd().GetImagePose(first).size(), 4);
    EXPECT_TRUE(BackEnd().GetImagePose(second).isEmpty());
}

TEST_F(SqlImagePoses, TheListsInUseOrderNumbersByValueThenTextsWithoutCase)
{
    const std::string family = std::to_string(Insert("INSERT INTO Families (JobID) VALUES (" + std::to_string(job) + ")"));
    const std::string folder = std::to_string(Insert("INSERT INTO Folders (JobID) VALUES (" + std::to_string(job) + ")"));
    const std::string other = std::to_string(Insert("INSERT INTO Subjects (JobID) VALUES (" + std::to_string(job) + ")"));
    AddPose(first, "SubjectID", subject, "A");
    AddPose(first, "SubjectID", subject, "10");
    AddPose(second, "SubjectID", other, "a");
    AddPose(second, "SubjectID", other, "2");
    AddPose(first, "FamilyID", family, "group");
    AddPose(second, "FolderID", folder, "3");
    const QStringList subjects = BackEnd().GetSubjectPoses();
    ASSERT_EQ(subjects.size(), 3) << "a and A are one pose";
    EXPECT_EQ(subjects.mid(0, 2), (QStringList{"2", "10"}));
    EXPECT_EQ(subjects[2].toUpper(), QStringLiteral("A"));
    EXPECT_EQ(BackEnd().GetFamilyPoses(), QStringList{"group"});
    EXPECT_EQ(BackEnd().GetFolderPoses(), QStringList{"3"});
}

TEST_F(SqlImagePoses, TheListsOfAnotherJobAreNotListed)
{
    const std::int32_t otherJob = AddJob("Autumn", "EFGH2345");
    const std::string other = std::to_string(Insert("INSERT INTO Subjects (JobID) VALUES (" + std::to_string(otherJob) + ")"));
    AddPose(first, "SubjectID", other, "1");
    EXPECT_TRUE(BackEnd().GetSubjectPoses().isEmpty());
}

TEST_F(SqlImagePoses, RemovingDeletesTheImagesPosesAndReadsTheListsAgain)
{
    AddPose(first, "SubjectID", subject, "1");
    AddPose(first, "SubjectID", subject, "2");
    ASSERT_EQ(BackEnd().GetSubjectPoses().size(), 2);
    BackEnd().RemoveImagePose(first);
    EXPECT_EQ(PoseRows(first), 0);
    EXPECT_TRUE(BackEnd().GetImagePose(first).isEmpty());
    EXPECT_TRUE(BackEnd().GetSubjectPoses().isEmpty());
    EXPECT_EQ(Events("MatchChangedEvent"), 1);
}

TEST_F(SqlImagePoses, AnEmptyPoseOrAnUnmatchedImageChangesNothing)
{
    BackEnd().SetImagePose(first, QString());
    BackEnd().SetImagePose(first, QStringLiteral("1"));
    EXPECT_EQ(PoseRows(first), 0);
    EXPECT_TRUE(log.entries.empty());
}

} // namespace
