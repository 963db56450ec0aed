// The poses of a job file's images, read from and written to their match entries, the pose
// lists of the subjects, families and folders, and the primary image of a target.
#include "jobfilematchfixture.h"

#include "document/images/imageevents.h"

#include <string>
#include <vector>

namespace {

// Prepares matches that already carry poses. The tests then read the poses back in the order of
// the entries.
class JobFileImagePoses : public JobFileMatches {
protected:
    // The written sequence with the images 1 to count, each entry with its pose text.
    void LoadWithPoses(const char* written, const std::vector<std::int32_t>& numbers,
                       const std::vector<const char*>& poses, int count = 2)
    {
        // The images come first, so that the numbers written into the entries name images that
        // exist. A test can still pass a number beyond the count on purpose.
        InsertIndividualImages(count);
        Load(written, numbers);
        std::vector<MatchRecord> entries = Entries();
        // The two lists may differ in length: entries without a pose text keep what Load gave
        // them, and surplus texts are ignored.
        for (std::size_t at = 0; at < entries.size() && at < poses.size(); ++at)
            entries[at].Poses = QString::fromUtf8(poses[at]);
        SetEntries(entries);
        // Cleared last, because SetEntries and the steps before it count as changes too. What a
        // test sees afterwards comes from the call it makes.
        backEnd.GetMatchTable().SetModified(false);
        events.types.clear();
    }

    std::vector<QString> PoseTexts()
    {
        std::vector<QString> texts;
        for (const MatchRecord& entry : Entries())
            texts.push_back(entry.Poses);
        return texts;
    }

    // Match entries name an image by its number and the back end's calls take an id, so the cases
    // give numbers and this translates them.
    CObjectID ImageAt(std::int32_t number) { return backEnd.GetImageAtNumber(number, kIndividualImages); }
};

std::vector<QString> Texts(const std::vector<const char*>& texts)
{
    std::vector<QString> read;
    for (const char* text : texts)
        read.push_back(QString::fromUtf8(text));
    return read;
}

struct SetPoseCase {
    const char* name;
    // One item for each entry: its letter, then its target. S is a subject, family and folder say
    // so themselves, quotes hold a free text and a dash means unmatched.
    const char* before;
    // The image number of each entry, in order. 0 stands for an entry without image, and 9 is a
    // number no image carries.
    std::vector<std::int32_t> numbers;
    std::vector<const char*> poses;
    std::int32_t image; // the number of the image given the pose
    const char* pose;
    // Pose texts are pieces that each end in a tab, so "1\t2\t" holds two poses.
    std::vector<const char*> posesAfter;
    // The expected log. An empty text means that the call must change nothing.
    const char* events;
};

class JobFileSetPose : public JobFileImagePoses, public ::testing::WithParamInterface<SetPoseCase> {};

TEST_P(JobFileSetPose, APoseIsHeldByOneImageOfItsTarget)
{
    const SetPoseCase& set = GetParam();
    LoadWithPoses(set.before, set.numbers, set.poses);

    backEnd.SetImagePose(ImageAt(set.image), QString::fromUtf8(set.pose));

    EXPECT_EQ(PoseTexts(), Texts(set.posesAfter));
    EXPECT_EQ(log.Text(), QString::fromUtf8(set.events));
    // The first character of an empty text is its terminator, so a case without events also
    // expects both modified flags to stay false.
    EXPECT_EQ(backEnd.IsModified(), *set.events != '\0');
    EXPECT_EQ(backEnd.GetMatchTable().IsModified(), *set.events != '\0');
}

// In the first case image 2 gets "2". Entry A has the same subject, so its "1\t2\t" shrinks to
// "1\t", and B becomes "2\t". Poses are compared as whole texts without regard to case: "Front"
// gives way to "front", but "2x" stays beside "2". Only one piece is taken from an entry, so
// "3\t3\t" keeps a "3\t". Number 0 leaves an entry alone, while 9 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobFileSetPose,
    ::testing::Values(
        SetPoseCase{"TheOtherImageOfTheSubjectGivesItUp", "A:S1 B:S1", {1, 2}, {"1\t2\t", ""}, 2, "2",
                    {"1\t", "2\t"}, "Changed:A Changed:B"},
        SetPoseCase{"AnImageHoldingItChangesNothing", "A:S1 B:S1", {1, 2}, {"1\t2\t", ""}, 1, "1",
                    {"1\t2\t", ""}, ""},
        SetPoseCase{"AnImageHoldingItButForCaseChangesNothing", "A:S1 B:S1", {1, 2}, {"Front\t", ""}, 1, "FRONT",
                    {"Front\t", ""}, ""},
        SetPoseCase{"AnotherImageHoldingItButForCaseGivesItUp", "A:S1 B:S1", {1, 2}, {"Front\t", ""}, 2, "front",
                    {"", "front\t"}, "Changed:A Changed:B"},
        SetPoseCase{"APoseOfAnotherLengthIsAnotherPose", "A:S1 B:S1", {1, 2}, {"2x\t", ""}, 2, "2",
                    {"2x\t", "2\t"}, "Changed:B"},
        SetPoseCase{"OnlyTheFirstPieceOfAnEntryIsTaken", "A:S1 B:S1", {1, 2}, {"3\t3\t", ""}, 2, "3",
                    {"3\t", "3\t"}, "Changed:A Changed:B"},
        SetPoseCase{"TheNewPoseFollowsTheOthers", "A:S1 B:S1", {1, 2}, {"", "a\t"}, 2, "b", {"", "a\tb\t"},
                    "Changed:B"},
        SetPoseCase{"AMatchWhoseNumberNoImageCarriesGivesItUp", "A:S1 B:S1", {9, 2}, {"3\t", ""}, 2, "3",
                    {"", "3\t"}, "Changed:A Changed:B"},
        SetPoseCase{"AMatchWithoutImageKeepsIt", "A:S1 B:S1", {0, 2}, {"3\t", ""}, 2, "3", {"3\t", "3\t"},
                    "Changed:B"},
        SetPoseCase{"AnotherSubjectKeepsIt", "A:S2 B:S1", {1, 2}, {"1\t", ""}, 2, "1", {"1\t", "1\t"},
                    "Changed:B"},
        SetPoseCase{"AFamilyHasPoses", "A:family4 B:family4", {1, 2}, {"1\t", ""}, 2, "1", {"", "1\t"},
                    "Changed:A Changed:B"},
        SetPoseCase{"AFolderHasPoses", "A:folder3 B:folder3", {1, 2}, {"1\t", ""}, 2, "1", {"", "1\t"},
                    "Changed:A Changed:B"},
        SetPoseCase{"AFreeTextHasNone", "A:'t' B:'t'", {1, 2}, {"1\t", ""}, 2, "2", {"1\t", ""}, ""},
        SetPoseCase{"AnUnmatchedImageHasNone", "A:S1 B:-", {1, 2}, {"1\t", ""}, 2, "1", {"1\t", ""}, ""},
        SetPoseCase{"AnEmptyPoseIsNone", "A:S1 B:S1", {1, 2}, {"1\t", ""}, 2, "", {"1\t", ""}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileImagePoses, AnImageWithoutMatchEntryHasNoPoses)
{
    // A group image, which has no entry among the matches loaded below.
    const CObjectID group = Insert(kGroupImages);
    LoadWithPoses("A:S1", {1}, {"1\t"});
    // The three calls that write must leave the table, the log and the modified flag alone when
    // they find no entry.
    backEnd.SetImagePose(group, QStringLiteral("1"));
    backEnd.RemoveImagePose(group);
    backEnd.UpdateImageMatchFromTable(group);
    EXPECT_TRUE(backEnd.GetImagePose(group).isEmpty());
    // An id the job does not know reads as having no poses and does not raise.
    EXPECT_TRUE(backEnd.GetImagePose(QStringLiteral("unknown")).isEmpty());
    EXPECT_EQ(PoseTexts(), Texts({"1\t"}));
    EXPECT_EQ(log.Text(), QString());
    EXPECT_FALSE(backEnd.IsModified());
}

struct ReadPoseCase {
    const char* name;
    const char* poses;
    QStringList read;
};

class JobFileReadPoses : public JobFileImagePoses, public ::testing::WithParamInterface<ReadPoseCase> {};

TEST_P(JobFileReadPoses, NumbersComeFirstThenTextsButForCase)
{
    LoadWithPoses("A:S1", {1}, {GetParam().poses}, 1);
    EXPECT_EQ(backEnd.GetImagePose(ImageAt(1)), GetParam().read);
}

// Numbers sort by value, so "9" comes before "10", and texts follow without regard to case, "a"
// before "B". When two pieces count as the same pose the first is kept: "2" and "2x" both read as
// the number 2. An empty piece ends the reading, so in "1\t\t2\t" the "2" is never reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobFileReadPoses,
    ::testing::Values(
        ReadPoseCase{"NumbersByValueThenTexts", "B\ta\t10\t9\t", {"9", "10", "a", "B"}},
        ReadPoseCase{"TheSameNumberIsOnePose", "2\t2x\t", {"2"}},
        ReadPoseCase{"TextsEqualButForCaseAreOnePose", "Front\tfront\t", {"Front"}},
        ReadPoseCase{"ReadingStopsAtTwoTabs", "1\t\t2\t", {"1"}},
        ReadPoseCase{"ALastPoseNeedsNoTab", "1\t2", {"1", "2"}},
        ReadPoseCase{"NoText", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileImagePoses, TheListsOfAKindTakeEveryMatchWithOrWithoutImage)
{
    // Entry B has number 0 and so no image, yet its pose "1" must still appear in the subjects'
    // list.
    LoadWithPoses("A:S1 B:S2 C:family4 D:folder3 E:'t'", {1, 0, 2, 3, 4}, {"2\t", "1\t", "F\t", "x\t", "y\t"}, 4);
    // The poses of A and B are merged and sorted. The "y" of the free text E turns up in none of
    // the three lists.
    EXPECT_EQ(backEnd.GetSubjectPoses(), (QStringList{"1", "2"}));
    EXPECT_EQ(backEnd.GetFamilyPoses(), QStringList{"F"});
    EXPECT_EQ(backEnd.GetFolderPoses(), QStringList{"x"});
}

TEST_F(JobFileImagePoses, RemovingTakesEveryPoseOfTheImage)
{
    LoadWithPoses("A:S1 B:S1", {1, 2}, {"1\t2\t", "3\t"});
    backEnd.RemoveImagePose(ImageAt(1));
    // The other image of the same subject keeps its pose; removal goes by image and not by target.
    EXPECT_EQ(PoseTexts(), Texts({"", "3\t"}));
    EXPECT_EQ(log.Text(), QStringLiteral("Changed:A"));
    EXPECT_TRUE(backEnd.IsModified());
}

TEST_F(JobFileImagePoses, ThePosesOutlastASave)
{
    LoadWithPoses("A:S1 B:S1", {1, 2}, {"1\t", ""});
    backEnd.SetImagePose(ImageAt(2), QStringLiteral("Front"));
    // Takes "1" away from image 1 and appends it after "Front" in the entry of image 2.
    backEnd.SetImagePose(ImageAt(2), QStringLiteral("1"));
    SaveAndReopen();
    EXPECT_EQ(backEnd.GetImagePose(ImageAt(1)), QStringList());
    // Reading puts the number first, while the stored text below keeps the order in which the
    // poses were added.
    EXPECT_EQ(backEnd.GetImagePose(ImageAt(2)), (QStringList{"1", "Front"}));
    EXPECT_EQ(PoseTexts(), Texts({"", "Front\t1\t"}));
}

struct PrimaryCase {
    const char* name;
    // Written like the cases above, with (P) marking the primary image of a target.
    const char* before;
    std::int32_t image;
    const char* after;
};

class JobFilePrimaryImage : public JobFileImagePoses, public ::testing::WithParamInterface<PrimaryCase> {};

TEST_P(JobFilePrimaryImage, TheImageBecomesThePrimaryOfItsTarget)
{
    // Without pose texts the entries stay just as Load made them.
    LoadWithPoses(GetParam().before, {}, {}, 3);
    // Despite its name, this call makes the image the primary one of its target and clears the
    // mark on the target's other images.
    backEnd.UpdateImageMatchFromTable(ImageAt(GetParam().image));
    EXPECT_EQ(Written(), QString::fromUtf8(GetParam().after));
}

// Image 2 belongs to entry B. In the first case B gains the mark and A, with the same subject S1,
// loses it, while C keeps its own for S2. Free texts and unmatched images have no primary, so a
// mark that A already carries stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobFilePrimaryImage,
    ::testing::Values(PrimaryCase{"TheOthersOfTheSubjectLoseIt", "A:S1(P) B:S1 C:S2(P)", 2, "A:S1 B:S1(P) C:S2(P)"},
                      PrimaryCase{"AFamilyHasOne", "A:family4(P) B:family4 C:-", 2, "A:family4 B:family4(P) C:-"},
                      PrimaryCase{"AFolderHasOne", "A:folder3 B:folder3(P) C:-", 1, "A:folder3(P) B:folder3 C:-"},
                      PrimaryCase{"AFreeTextHasNone", "A:'t'(P) B:'t' C:-", 2, "A:'t'(P) B:'t' C:-"},
                      PrimaryCase{"AnUnmatchedImageHasNone", "A:S1(P) B:- C:-", 2, "A:S1(P) B:- C:-"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
