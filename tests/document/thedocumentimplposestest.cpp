// The one body every back end shares to find the image of a folder, subject or family that
// holds a pose: over the owner's matches in their order and each matched image's poses.

#include "testbackends.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Matches and poses kept in memory: each match names its target and its image (none for
// a match without image).
class PosedBackEnd : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;

    struct Match {
        CObjectID id;
        MatchTargetRef target;
        CObjectID image;
    };

    // An unknown match id reads as a default Match, so this compares the kind of a default target
    // in that case.
    bool IsMatchedWithFolder(const CObjectID& match) override { return Find(match).target.Kind == MatchRecord::kFolder; }
    bool IsMatchedWithSubject(const CObjectID& match) override
    {
        return Find(match).target.Kind == MatchRecord::kSubject;
    }
    bool IsMatchedWithFamily(const CObjectID& match) override { return Find(match).target.Kind == MatchRecord::kFamily; }
    // Gives the target's id whatever its kind is. A caller has to ask IsMatchedWithFolder first,
    // or it may take a subject's id for a folder's; the two methods below work the same way.
    CObjectID GetMatchedFolder(const CObjectID& match) override { return Find(match).target.ObjectID; }
    CObjectID GetMatchedSubject(const CObjectID& match) override { return Find(match).target.ObjectID; }
    CObjectID GetMatchedFamily(const CObjectID& match) override { return Find(match).target.ObjectID; }
    CObjectID GetMatchImage(const CObjectID& match) override { return Find(match).image; }
    // The ids returned are those of the matches, not of the images. GetMatchImage turns each into
    // its image, which may be empty.
    ObjectIds GetImagesMatchedWithFolder(const CObjectID& folder) override { return Of({MatchRecord::kFolder, folder}); }
    ObjectIds GetImagesMatchedWithSubject(const CObjectID& subject) override
    {
        return Of({MatchRecord::kSubject, subject});
    }
    ObjectIds GetImagesMatchedWithFamily(const CObjectID& family) override { return Of({MatchRecord::kFamily, family}); }
    // Indexing the map adds an empty list for an image without an entry, so an unknown image
    // simply holds no pose.
    QStringList GetImagePose(const CObjectID& image) override { return poses[image]; }

    // The order of this list is the order in which an owner's matches are handed out, and so
    // decides which image is found first.
    std::vector<Match> matches;
    std::map<CObjectID, QStringList> poses;

private:
    // Gives a copy of the first entry with that id, or a default Match when there is none, so the
    // callers above need no check of their own.
    Match Find(const CObjectID& match) const
    {
        for (const Match& entry : matches) {
            if (entry.id == match)
                return entry;
        }
        return {};
    }
    ObjectIds Of(const MatchTargetRef& target) const
    {
        ObjectIds ids;
        for (const Match& entry : matches) {
            // Kind and id must both agree, so a folder and a subject with the same id would stay
            // apart.
            if (entry.target == target)
                ids.push_back(entry.id);
        }
        return ids;
    }
};

struct FindCase {
    const char* name;
    std::int32_t kind;
    const char* owner;
    const char* pose;
    // An empty text stands for "no image found", as it makes an empty CObjectID.
    const char* found;
};

class FindImageWithPose : public ::testing::TestWithParam<FindCase> {
protected:
    void SetUp() override
    {
        // Adds one match and, if it has an image, the poses of that image. An empty image name
        // must not get an entry, or the empty id would hold poses.
        const auto add = [this](const char* match, std::int32_t kind, const char* owner, const char* image,
                                QStringList held) {
            backEnd.matches.push_back({CObjectID(match), {kind, CObjectID(owner)}, CObjectID(image)});
            if (*image)
                backEnd.poses[CObjectID(image)] = std::move(held);
        };
        add("m1", MatchRecord::kSubject, "S", "i1", {"1", "side"});
        // This match has no image and lies before the holders of "2", so the search has to step
        // over it and go on.
        add("m2", MatchRecord::kSubject, "S", "", {});
        add("m3", MatchRecord::kSubject, "S", "i3", {"2"});
        // Both i3 and i4 hold "2"; i3 comes first in the match order and is the expected answer.
        add("m4", MatchRecord::kSubject, "S", "i4", {"Front", "2"});
        add("m5", MatchRecord::kSubject, "T", "i5", {"3"});
        add("m6", MatchRecord::kFolder, "F", "i6", {"3"});
        add("m7", MatchRecord::kFamily, "G", "i7", {"group"});
        // An image without match holds poses no owner can find.
        backEnd.poses[CObjectID("i8")] = QStringList{"1", "3"};
    }

    // Calls the search that belongs to the case's kind, so one test body covers all three owners.
    // Any kind other than folder or family goes to the subject search.
    CObjectID Find(const FindCase& c)
    {
        const CObjectID owner(c.owner);
        const QString pose = QString::fromLatin1(c.pose);
        switch (c.kind) {
        case MatchRecord::kFolder:
            return backEnd.FindFolderImageWithPose(owner, pose);
        case MatchRecord::kFamily:
            return backEnd.FindFamilyImageWithPose(owner, pose);
        default:
            return backEnd.FindSubjectImageWithPose(owner, pose);
        }
    }

    PosedBackEnd backEnd{nullptr};
};

TEST_P(FindImageWithPose, GivesTheFirstOfTheOwnersImagesHoldingThePose)
{
    EXPECT_EQ(Find(GetParam()), CObjectID(GetParam().found));
}

// For subject S the images come in the order i1, i3, i4. "02" equals the "2" of i3 as a number,
// while "FRONT" is compared as text and meets the "Front" of i4. "fro" is merely the start of that
// text and finds nothing. "3" is held by images of T and F and by the unmatched i8, so S has no
// answer. H has no matches at all.
INSTANTIATE_TEST_SUITE_P(Owners, FindImageWithPose,
    ::testing::Values(FindCase{"SubjectFirstHolder", MatchRecord::kSubject, "S", "2", "i3"},
                      FindCase{"SubjectNumberByValue", MatchRecord::kSubject, "S", "02", "i3"},
                      FindCase{"SubjectTextWithoutCase", MatchRecord::kSubject, "S", "FRONT", "i4"},
                      FindCase{"SubjectTextInFull", MatchRecord::kSubject, "S", "fro", ""},
                      FindCase{"AnotherSubjectsPose", MatchRecord::kSubject, "S", "3", ""},
                      FindCase{"FolderPose", MatchRecord::kFolder, "F", "3", "i6"},
                      FindCase{"FolderWithoutThePose", MatchRecord::kFolder, "F", "1", ""},
                      FindCase{"FamilyPose", MatchRecord::kFamily, "G", "Group", "i7"},
                      FindCase{"UnknownFamily", MatchRecord::kFamily, "H", "group", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PoseOwner, IsTheMatchesFolderSubjectOrFamilyAndNoneForATextOrNoMatch)
{
    PosedBackEnd backEnd(nullptr);
    // The second match has an image but a target that is neither folder, subject nor family, so it
    // can own no pose.
    backEnd.matches = {{CObjectID("m1"), {MatchRecord::kFamily, CObjectID("G")}, CObjectID("i1")},
                       {CObjectID("m2"), {MatchRecord::kMiscellaneous, CObjectID()}, CObjectID("i2")}};
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(backEnd.GetPoseOwner(CObjectID("m1")), (MatchTargetRef{MatchRecord::kFamily, CObjectID("G")}));
    EXPECT_EQ(backEnd.GetPoseOwner(CObjectID("m2")), MatchTargetRef());
    EXPECT_EQ(backEnd.GetPoseOwner(CObjectID("none")), MatchTargetRef());
    // The list is empty although m2 has exactly this target, so this kind is not passed on to any
    // of the three owner lists.
    EXPECT_TRUE(backEnd.GetImagesMatchedWith(MatchTargetRef{MatchRecord::kMiscellaneous, CObjectID()}).empty());
}

} // namespace
