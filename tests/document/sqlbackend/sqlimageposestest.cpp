// The poses of SQL images: an image's pose set, the lists of the poses in use, and how a pose
// passes from one image of a subject, family or folder to another.

#include "document/images/matchevents.h"
#include "document/sqlbackend/sqlimagejob.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace {

// Stores and reads poses of SQL images, checking what the back end answers against the rows of
// ImagePoses. The base fixture inserts one subject and two images, and tests add pose rows either
// by plain SQL or through SetImagePose. For handing poses over, a derived back end answers match
// queries from a list the test fills, so no real matching is needed. A sink connected to the
// document gathers the ids of changed matches in order, because the image that loses a pose has to
// be announced before the one that takes it.
class SqlImagePoses : public sqlbackendtest::SqlImageJob {
protected:
    void SetUp() override
    {
        SqlImageJob::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // asked for here before anything is inserted.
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
        // Only the named owner column is filled; the other owner columns are left to the table's
        // defaults, so the row belongs to one owner.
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
    // Inserted in an order that differs from the expected one. 2 comes before 10 by value, whereas
    // as texts "10" would come first, and the two words follow the numbers.
    for (const char* pose : {"side", "10", "2", "Front"})
        AddPose(first, "SubjectID", subject, pose);
    EXPECT_EQ(BackEnd().GetImagePose(first), (QStringList{"2", "10", "Front", "side"}));
    // The rows disappear without the back end being told, so the four poses it still answers can
    // only come from what the first read kept.
    Run("DELETE FROM ImagePoses");
    EXPECT_EQ(BackEnd().GetImagePose(first).size(), 4);
    EXPECT_TRUE(BackEnd().GetImagePose(second).isEmpty());
}

TEST_F(SqlImagePoses, TheListsInUseOrderNumbersByValueThenTextsWithoutCase)
{
    const std::string family = std::to_string(Insert("INSERT INTO Families (JobID) VALUES (" + std::to_string(job) + ")"));
    const std::string folder = std::to_string(Insert("INSERT INTO Folders (JobID) VALUES (" + std::to_string(job) + ")"));
    const std::string other = std::to_string(Insert("INSERT INTO Subjects (JobID) VALUES (" + std::to_string(job) + ")"));
    // Two subjects of the job hold five distinct facts here: A, 10, a and 2 shrink to three
    // entries, since a and A count once.
    AddPose(first, "SubjectID", subject, "A");
    AddPose(first, "SubjectID", subject, "10");
    AddPose(second, "SubjectID", other, "a");
    AddPose(second, "SubjectID", other, "2");
    // The poses of the family and the folder must not turn up among the three subject poses, and
    // the other way round.
    AddPose(first, "FamilyID", family, "group");
    AddPose(second, "FolderID", folder, "3");
    const QStringList subjects = BackEnd().GetSubjectPoses();
    ASSERT_EQ(subjects.size(), 3) << "a and A are one pose";
    EXPECT_EQ(subjects.mid(0, 2), (QStringList{"2", "10"}));
    // Which spelling of the shared pose survives is left open, so the last entry is compared in
    // upper case.
    EXPECT_EQ(subjects[2].toUpper(), QStringLiteral("A"));
    EXPECT_EQ(BackEnd().GetFamilyPoses(), QStringList{"group"});
    EXPECT_EQ(BackEnd().GetFolderPoses(), QStringList{"3"});
}

TEST_F(SqlImagePoses, TheListsOfAnotherJobAreNotListed)
{
    const std::int32_t otherJob = AddJob("Autumn", "EFGH2345");
    const std::string other = std::to_string(Insert("INSERT INTO Subjects (JobID) VALUES (" + std::to_string(otherJob) + ")"));
    // The image is the fixture's own while the subject belongs to the other job, so the list has
    // to be narrowed by the job of the owner.
    AddPose(first, "SubjectID", other, "1");
    EXPECT_TRUE(BackEnd().GetSubjectPoses().isEmpty());
}

TEST_F(SqlImagePoses, RemovingDeletesTheImagesPosesAndReadsTheListsAgain)
{
    AddPose(first, "SubjectID", subject, "1");
    AddPose(first, "SubjectID", subject, "2");
    // This read makes the back end hold the list before the removal; the empty list afterwards
    // then shows that it was read again.
    ASSERT_EQ(BackEnd().GetSubjectPoses().size(), 2);
    BackEnd().RemoveImagePose(first);
    EXPECT_EQ(PoseRows(first), 0);
    EXPECT_TRUE(BackEnd().GetImagePose(first).isEmpty());
    EXPECT_TRUE(BackEnd().GetSubjectPoses().isEmpty());
    // Two rows were deleted, yet the change of the image's match is announced once.
    EXPECT_EQ(Events("MatchChangedEvent"), 1);
}

TEST_F(SqlImagePoses, AnEmptyPoseOrAnUnmatchedImageChangesNothing)
{
    // The two calls end for different reasons: the first has no pose, the second has one but the
    // image has no match. Neither may write a row or raise an event.
    BackEnd().SetImagePose(first, QString());
    BackEnd().SetImagePose(first, QStringLiteral("1"));
    EXPECT_EQ(PoseRows(first), 0);
    EXPECT_TRUE(log.entries.empty());
}

// --- Giving poses to matched images --------------------------------------------------------

// The back end with the matches the test gives it in place of those its matching keeps: each
// image is its own match.
class MatchedSqlBackEnd final : public sqlbackendtest::OpenedSqlBackEnd {
public:
    using OpenedSqlBackEnd::OpenedSqlBackEnd;

    // Relies on a default MatchTargetRef being of the unmatched kind, as TargetOf returns one for
    // an unknown id. A match with a text is matched here but answers false to the three owner
    // queries below.
    bool IsMatched(const CObjectID& match) override { return TargetOf(match).Kind != MatchRecord::kUnmatched; }
    bool IsMatchedWithFolder(const CObjectID& match) override { return TargetOf(match).Kind == MatchRecord::kFolder; }
    bool IsMatchedWithSubject(const CObjectID& match) override { return TargetOf(match).Kind == MatchRecord::kSubject; }
    bool IsMatchedWithFamily(const CObjectID& match) override { return TargetOf(match).Kind == MatchRecord::kFamily; }
    // The three getters hand out the stored object id whatever its kind, so the answer means
    // something only after the fitting IsMatchedWith query said yes.
    CObjectID GetMatchedFolder(const CObjectID& match) override { return TargetOf(match).ObjectID; }
    CObjectID GetMatchedSubject(const CObjectID& match) override { return TargetOf(match).ObjectID; }
    CObjectID GetMatchedFamily(const CObjectID& match) override { return TargetOf(match).ObjectID; }
    // Match and image share one id, which lets the tests compare the ids in events directly with
    // images.
    CObjectID GetMatchImage(const CObjectID& match) override { return match; }
    ObjectIds GetImagesMatchedWithFolder(const CObjectID& folder) override { return Of({MatchRecord::kFolder, folder}); }
    ObjectIds GetImagesMatchedWithSubject(const CObjectID& subject) override
    {
        return Of({MatchRecord::kSubject, subject});
    }
    ObjectIds GetImagesMatchedWithFamily(const CObjectID& family) override { return Of({MatchRecord::kFamily, family}); }
    void SetPrimaryImage(const CObjectID& match, bool primary) override
    {
        // Only notes the call, as the id with + for becoming primary and - for losing it, so a
        // test can check the order of the calls.
        primaries.push_back(match.toStdString() + (primary ? "+" : "-"));
    }

    // Filled by the tests after the back end is opened. An image missing from it is unmatched.
    std::vector<std::pair<CObjectID, MatchTargetRef>> matches;
    std::vector<std::string> primaries;

private:
    MatchTargetRef TargetOf(const CObjectID& match) const
    {
        // With an id listed twice, the first entry wins.
        for (const auto& [id, target] : matches) {
            if (id == match)
                return target;
        }
        return {};
    }
    ObjectIds Of(const MatchTargetRef& target) const
    {
        ObjectIds ids;
        for (const auto& [id, matched] : matches) {
            // Kind and id are compared together, because a subject and a folder may carry the same
            // number in their own tables.
            if (matched == target)
                ids.push_back(id);
        }
        return ids;
    }
};

// The ids of the MatchChangedEvents, in order.
class MatchChanges : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        // Other events are passed over, so the list holds nothing but match changes.
        if (const auto* changed = dynamic_cast<MatchChangedEvent*>(&event))
            ids.push_back(changed->MatchID);
        return false;
    }
    std::vector<CObjectID> ids;
};

class SqlMatchedImagePoses : public SqlImagePoses {
protected:
    void SetUp() override
    {
        SqlImagePoses::SetUp();
        // As in the base, a skipped or failed set-up must not go on to use the document.
        if (IsSkipped() || HasFatalFailure())
            return;
        Document().Connect(&changes);
    }
    void TearDown() override
    {
        // After a skip SetUp returned before connecting, so there is nothing to take off. The sink
        // is disconnected before the base tears down.
        if (!IsSkipped())
            Document().Disconnect(&changes);
        SqlImagePoses::TearDown();
    }
    std::shared_ptr<sqlbackendtest::OpenedSqlBackEnd> MakeDocumentBackEnd(CTheDocument& document) override
    {
        return std::make_shared<MatchedSqlBackEnd>(Server(), &document);
    }
    // Has to name the class that MakeDocumentBackEnd creates; Matched casts to that class without
    // a check.
    std::type_index DocumentBackEndType() const override { return typeid(MatchedSqlBackEnd); }

    MatchedSqlBackEnd& Matched() { return static_cast<MatchedSqlBackEnd&>(BackEnd()); }
    // Both images matched with a new owner of the table and column; its id.
    std::string MatchBoth(const std::string& table, std::int32_t kind)
    {
        // The kind must fit the table, for example Subjects with kSubject, since nothing here
        // compares the two.
        const std::string owner = std::to_string(Insert("INSERT INTO " + table + " (JobID) VALUES (" + std::to_string(job) + ")"));
        for (const CObjectID& image : {first, second})
            Matched().matches.emplace_back(image, MatchTargetRef{kind, CObjectID(QString::fromStdString(owner))});
        return owner;
    }

    MatchChanges changes;
};

// The table and kind describe the owner that is created, and the column is where ImagePoses keeps
// its id. The first image gets the held pose, then the second asks for the given one; the two
// differ only in case for SubjectWithoutCase.
struct HandOverCase {
    const char* name;
    const char* table;
    const char* column;
    std::int32_t kind;
    const char* held;
    const char* given;
};

class SqlPoseHandOver : public SqlMatchedImagePoses, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(SqlPoseHandOver, TheOwnersImageThatHeldThePoseLosesItFirst)
{
    const HandOverCase& c = GetParam();
    const std::string owner = MatchBoth(c.table, c.kind);
    BackEnd().SetImagePose(first, QString::fromLatin1(c.held));
    ASSERT_EQ(BackEnd().GetImagePose(first), QStringList{QString::fromLatin1(c.held)});
    EXPECT_EQ(changes.ids, std::vector<CObjectID>{first});
    // Cleared so that the next comparison covers the hand-over alone.
    changes.ids.clear();

    BackEnd().SetImagePose(second, QString::fromLatin1(c.given));

    // The loser comes first, then the new holder. One event each, although both belong to the same
    // owner.
    EXPECT_EQ(changes.ids, (std::vector<CObjectID>{first, second}));
    EXPECT_EQ(PoseRows(first), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImagePoses WHERE " + std::string(c.column) + "=" + owner + " AND ImageID="
                    + second.toStdString()),
              1);
    EXPECT_TRUE(BackEnd().GetImagePose(first).isEmpty());
    // Only the number is checked, because this back end and the table may spell the pose
    // differently: with "a" held and "A" given, the stored row still says "a".
    EXPECT_EQ(BackEnd().GetImagePose(second).size(), 1);
    // A second back end has none of the first one's kept poses, so it shows what the rows really
    // hold.
    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    // The row taken over keeps the text it was stored with.
    EXPECT_EQ(fresh->GetImagePose(second), QStringList{QString::fromLatin1(c.held)});
}

INSTANTIATE_TEST_SUITE_P(Owners, SqlPoseHandOver,
    ::testing::Values(HandOverCase{"Subject", "Subjects", "SubjectID", MatchRecord::kSubject, "1", "1"},
                      HandOverCase{"SubjectWithoutCase", "Subjects", "SubjectID", MatchRecord::kSubject, "a", "A"},
                      HandOverCase{"Family", "Families", "FamilyID", MatchRecord::kFamily, "group", "group"},
                      HandOverCase{"Folder", "Folders", "FolderID", MatchRecord::kFolder, "2", "2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlMatchedImagePoses, AnotherPoseOfTheOwnerIsAddedBesideTheFirst)
{
    MatchBoth("Subjects", MatchRecord::kSubject);
    BackEnd().SetImagePose(first, QStringLiteral("1"));
    changes.ids.clear();
    BackEnd().SetImagePose(second, QStringLiteral("2"));
    // No image of the subject holds 2, so nobody loses a pose and the first image's match is not
    // announced.
    EXPECT_EQ(changes.ids, std::vector<CObjectID>{second});
    EXPECT_EQ(BackEnd().GetImagePose(first), QStringList{"1"});
    EXPECT_EQ(BackEnd().GetSubjectPoses(), (QStringList{"1", "2"}));
}

TEST_F(SqlMatchedImagePoses, AnImageMatchedWithATextTakesNoPose)
{
    // A match with a text has no owner object, so there is no owner column a pose could be stored
    // under.
    Matched().matches.emplace_back(first, MatchTargetRef{MatchRecord::kMiscellaneous, CObjectID()});
    BackEnd().SetImagePose(first, QStringLiteral("1"));
    EXPECT_EQ(PoseRows(first), 0);
    EXPECT_TRUE(changes.ids.empty());
}

TEST_F(SqlMatchedImagePoses, TheImageBecomesThePrimaryOfItsOwnerAfterTheOthersLoseIt)
{
    MatchBoth("Subjects", MatchRecord::kSubject);
    BackEnd().UpdateImageMatchFromTable(second);
    // The other image gives up being primary before the new one takes it, so the subject never has
    // two primaries in between.
    EXPECT_EQ(Matched().primaries, (std::vector<std::string>{first.toStdString() + "-", second.toStdString() + "+"}));
}

TEST_F(SqlMatchedImagePoses, AnImageMatchedWithATextBecomesPrimaryAloneAndAnUnmatchedOneNot)
{
    Matched().matches.emplace_back(first, MatchTargetRef{MatchRecord::kMiscellaneous, CObjectID()});
    BackEnd().UpdateImageMatchFromTable(first);
    // The second image has no entry in the list and is therefore unmatched; this call must leave
    // no record.
    BackEnd().UpdateImageMatchFromTable(second);
    EXPECT_EQ(Matched().primaries, std::vector<std::string>{first.toStdString() + "+"});
}

} // namespace
