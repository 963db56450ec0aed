// The images matched with a subject and the subject selections, over a back end that keeps its
// subjects, folders and matches in memory, through the document's forwarders.

#include "document/images/imagesets.h"
#include "document/images/matchtarget.h"
#include "document/thedocument.h"
#include "foundation/records/matchrecord.h"
#include "../testbackends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// The flag bit of a primary match. The back end below sets and clears it but reads it through
// match::IsPrimary, so both have to mean the same bit.
constexpr std::uint32_t kPrimary = 0x8000;

// The individual images are numbered 1 to 9 and called "image" with their number.
CObjectID ImageAt(std::int32_t number)
{
    // A number outside 1 to 9 gives the empty id. The cases use 12 for a match whose image does
    // not exist.
    return number >= 1 && number <= 9 ? CObjectID(QStringLiteral("image%1").arg(number)) : CObjectID();
}

// Keeps matches, subjects and folder members in plain containers that the cases fill directly, and
// answers the document's elementary questions from them. What the cases check is what the document
// makes of these answers.
class MatchingBackEnd : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;

    // A match of the subject; number 0 is a match without image.
    void Match(const CObjectID& subject, std::int32_t number, std::uint32_t flags = 0)
    {
        // The match id is the position in the list: the first match is "m0", the next "m1".
        // Matches are only ever appended, so no id comes twice.
        MatchRecord record = match::NewRecord(QStringLiteral("m%1").arg(matches.size()), MatchTarget::Subject(subject));
        record.ImageNumber = number;
        record.Flags = flags;
        matches.push_back(record);
    }

    bool IsPrimaryImageFirst() override { return primaryFirst; }
    CObjectID GetImageAtNumber(std::int32_t number, std::int32_t imageSet) override
    {
        return imageSet == kIndividualImages ? ImageAt(number) : CObjectID();
    }
    // Returns match ids, not image ids, in the order in which the matches were added and including
    // those without image. The cases about the first or last match depend on that order.
    ObjectIds GetImagesMatchedWithSubject(const CObjectID& subject) override
    {
        ObjectIds ids;
        for (const MatchRecord& record : matches)
            if (record.Kind == MatchRecord::kSubject && record.ObjectID == subject)
                ids.push_back(record.MatchID);
        return ids;
    }
    bool HasMatchImage(const CObjectID& id) override { return match::HasImage(Record(id)); }
    bool IsPrimaryImage(const CObjectID& id) override { return match::IsPrimary(Record(id)); }
    std::int32_t GetMatchImageNumber(const CObjectID& id) override
    {
        // A match without image has no number to give and answers -1.
        return match::HasImage(Record(id)) ? Record(id).ImageNumber : -1;
    }
    void SetPrimaryImage(const CObjectID& id, bool primary) override
    {
        // Records the call even when the flag stays as it was, so a case can see which matches the
        // document touched and in which order.
        primaryChanges.push_back(id);
        Record(id).Flags = primary ? Record(id).Flags | kPrimary : Record(id).Flags & ~kPrimary;
    }

    ObjectIds GetSubjects() override { return subjects; }
    bool SubjectExists(const CObjectID& subject) override
    {
        return std::find(subjects.begin(), subjects.end(), subject) != subjects.end();
    }
    // A folder exists by having an entry in members, so a name that was never entered, such as
    // "gone", does not.
    bool FolderExists(const CObjectID& folder) override { return members.count(folder) != 0; }
    ObjectIds GetSubjectsInFolder(const CObjectID& folder) override
    {
        // Uses find because the index operator would add an entry for an unknown folder, which
        // FolderExists would then report as existing.
        const auto found = members.find(folder);
        return found == members.end() ? ObjectIds() : found->second;
    }

    std::vector<MatchRecord> matches;
    bool primaryFirst = false;
    ObjectIds primaryChanges;
    ObjectIds subjects;
    std::map<CObjectID, ObjectIds> members;

private:
    // The id must be that of a match in the list, since the result of the search is used without a
    // check. The reference lets SetPrimaryImage change the stored record.
    MatchRecord& Record(const CObjectID& id)
    {
        return *std::find_if(matches.begin(), matches.end(), [&id](const MatchRecord& record) { return record.MatchID == id; });
    }
};

class SubjectImages : public ::testing::Test {
protected:
    SubjectImages() { document.SetImpl(backEnd); }

    // The matches (image 4), (none), (image 2, primary when asked), (image 7), in that order.
    void MatchFourImages(const CObjectID& subject, bool primary)
    {
        // As the first matches of a case these get the ids "m0" to "m3".
        backEnd->Match(subject, 4);
        backEnd->Match(subject, 0);
        backEnd->Match(subject, 2, primary ? kPrimary : 0);
        backEnd->Match(subject, 7);
    }

    CTheDocument document{0};
    // Declared after the document because it is built with the document's address. The constructor
    // body connects the two once both exist.
    std::shared_ptr<MatchingBackEnd> backEnd = std::make_shared<MatchingBackEnd>(&document);
    const CObjectID subject = QStringLiteral("s1");
};

TEST_F(SubjectImages, WithAPrimaryMatchTheSummaryStopsThereAndThePrimaryImageIsItsImage)
{
    MatchFourImages(subject, true);
    // Sorted by image number, although the matches were made in the order 4, 2, 7. The match
    // without image adds nothing.
    EXPECT_EQ(document.GetSubjectMatchedImages(subject), (CTheDocumentImpl::ObjectIds{ImageAt(2), ImageAt(4), ImageAt(7)}));
    const SubjectMatchSummary summary = document.GetSubjectMatchSummary(subject);
    // Three images are matched but only two are counted, and the match without image is not
    // reported: with a primary match the summary does not cover all matches.
    EXPECT_EQ(summary.ImageCount, 2);
    EXPECT_TRUE(summary.HasPrimary);
    EXPECT_FALSE(summary.HasMatchWithoutImage);
    // The flagged match is in the middle, so neither end of the list could give image 2 by its
    // position.
    for (const bool first : {true, false}) {
        backEnd->primaryFirst = first;
        EXPECT_EQ(document.GetSubjectPrimaryImage(subject), ImageAt(2)) << "primary first " << first;
    }
    EXPECT_TRUE(document.HasSubjectMatchedImage(subject));
}

TEST_F(SubjectImages, WithoutAPrimaryMatchTheImageAtTheChosenEndServes)
{
    MatchFourImages(subject, false);
    backEnd->primaryFirst = true;
    // The end is meant in the order of matching and not by number: 4 was matched first, although 2
    // is the lowest. From the other end it is 7.
    EXPECT_EQ(document.GetSubjectPrimaryImage(subject), ImageAt(4));
    backEnd->primaryFirst = false;
    EXPECT_EQ(document.GetSubjectPrimaryImage(subject), ImageAt(7));
    const SubjectMatchSummary summary = document.GetSubjectMatchSummary(subject);
    EXPECT_EQ(summary.ImageCount, 3);
    EXPECT_FALSE(summary.HasPrimary);
    EXPECT_TRUE(summary.HasMatchWithoutImage);
}

// The match at the chosen end decides alone. With the last one lacking an image the answer is
// empty, and the search does not move on to image 3.
TEST_F(SubjectImages, AMatchWithoutImageAtTheChosenEndGivesNoPrimaryImage)
{
    backEnd->Match(subject, 3);
    backEnd->Match(subject, 0);
    EXPECT_EQ(document.GetSubjectPrimaryImage(subject), CObjectID());
    backEnd->primaryFirst = true;
    EXPECT_EQ(document.GetSubjectPrimaryImage(subject), ImageAt(3));
}

// Both matches are flagged, but number 12 has no image. Taken from the last, the search stops at
// 12 and returns the empty id; taken from the first, it stops at 3, which has one.
TEST_F(SubjectImages, APrimaryMatchWhoseNumberNoImageCarriesEndsTheSearchEmpty)
{
    backEnd->Match(subject, 3, kPrimary);
    backEnd->Match(subject, 12, kPrimary);
    EXPECT_EQ(document.GetSubjectPrimaryImage(subject), CObjectID());
    backEnd->primaryFirst = true;
    EXPECT_EQ(document.GetSubjectPrimaryImage(subject), ImageAt(3));
}

TEST_F(SubjectImages, ASubjectWithoutMatchesHasNoImages)
{
    // A match of another subject, there to show that its image is not credited to this one.
    backEnd->Match(QStringLiteral("other"), 5);
    backEnd->Match(subject, 0);
    EXPECT_FALSE(document.HasSubjectMatchedImage(subject));
    EXPECT_TRUE(document.GetSubjectMatchedImages(subject).empty());
    EXPECT_EQ(document.GetSubjectPrimaryImage(QStringLiteral("nobody")), CObjectID());
    const SubjectMatchSummary summary = document.GetSubjectMatchSummary(QStringLiteral("nobody"));
    EXPECT_EQ(summary.ImageCount, 0);
    EXPECT_FALSE(summary.HasMatchWithoutImage);
}

// Number 5 is matched twice and 1 in between, so the result has to be both sorted and free of
// duplicates.
TEST_F(SubjectImages, TwoMatchesOfOneNumberGiveTheImageOnce)
{
    backEnd->Match(subject, 5);
    backEnd->Match(subject, 1);
    backEnd->Match(subject, 5);
    EXPECT_EQ(document.GetSubjectMatchedImages(subject), (CTheDocumentImpl::ObjectIds{ImageAt(1), ImageAt(5)}));
}

TEST_F(SubjectImages, ClearingThePrimaryImageTouchesEveryMatchOfTheSubjectInOrder)
{
    MatchFourImages(subject, true);
    // Becomes "m4". It belongs to another subject and has to keep its flag.
    backEnd->Match(QStringLiteral("other"), 8, kPrimary);
    document.ClearSubjectPrimaryImage(subject);
    // All four matches are unflagged in turn, although only "m2" had the flag. "m4" does not
    // appear.
    EXPECT_EQ(backEnd->primaryChanges, (CTheDocumentImpl::ObjectIds{QStringLiteral("m0"), QStringLiteral("m1"),
                                                                     QStringLiteral("m2"), QStringLiteral("m3")}));
    EXPECT_FALSE(document.GetSubjectMatchSummary(subject).HasPrimary);
    EXPECT_TRUE(document.IsPrimaryImage(QStringLiteral("m4")));
}

// Lists a set in the set's own order. The expectations are therefore written in rising order of
// the ids, not in the order the back end returns its subjects.
std::vector<CObjectID> Ids(const CObjectIDSet& set)
{
    return std::vector<CObjectID>(set.begin(), set.end());
}

TEST_F(SubjectImages, SelectingEverySubjectButOneGivesTheOthersAndThoseWithoutImages)
{
    backEnd->subjects = {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")};
    backEnd->Match(QStringLiteral("a"), 1);
    backEnd->Match(QStringLiteral("b"), 2);
    backEnd->Match(QStringLiteral("c"), 0);
    // The empty folder id takes in all subjects of the back end, and the last list removes "a". Of
    // the rest, "c" has only a match without image and "d" has no match, and both count as without
    // images.
    const SubjectSelection selection = document.SelectSubjects({CObjectID()}, {}, {}, {QStringLiteral("a")});
    EXPECT_EQ(Ids(selection.Selected), (std::vector<CObjectID>{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(Ids(selection.WithoutImages), (std::vector<CObjectID>{QStringLiteral("c"), QStringLiteral("d")}));
}

TEST_F(SubjectImages, SelectingByFoldersTakesOnlyWhatTheJobHolds)
{
    backEnd->subjects = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    backEnd->members[QStringLiteral("f1")] = {QStringLiteral("a"), QStringLiteral("b")};
    backEnd->members[QStringLiteral("f2")] = {QStringLiteral("b")};
    // Folder "f1" brings "a" and "b", "f2" takes "b" away again, and "d" is added by id. The
    // unknown folder "gone" and the unknown subject "stranger" are dropped, and "c" is not
    // selected because nothing names it.
    const SubjectSelection selection
        = document.SelectSubjects({QStringLiteral("f1"), QStringLiteral("gone")}, {QStringLiteral("f2")},
                                  {QStringLiteral("d"), QStringLiteral("stranger")}, {});
    EXPECT_EQ(Ids(selection.Selected), (std::vector<CObjectID>{QStringLiteral("a"), QStringLiteral("d")}));
    // No match was made in this case, so the whole selection is without images.
    EXPECT_EQ(Ids(selection.WithoutImages), Ids(selection.Selected));
}

// The document is never given a back end here, and the queries still have to return empty results.
TEST(SubjectImagesWithoutBackEnd, NothingIsMatchedAndNothingSelected)
{
    CTheDocument document{0};
    EXPECT_FALSE(document.HasSubjectMatchedImage(QStringLiteral("s")));
    EXPECT_TRUE(document.GetSubjectMatchedImages(QStringLiteral("s")).empty());
    EXPECT_TRUE(document.SelectSubjects({CObjectID()}, {}, {}, {}).Selected.IsEmpty());
}

} // namespace
