/*
 * Checks how subjects are tied to folders in three ways: by a home folder, by membership and by a
 * relationship with an optional text. The tests change the ties through the document, then compare
 * its answers, the names of the announced events and the rows stored in SubjectFolders.
 * Memberships and relationships share that table and are told apart by Type, while a home folder
 * has no row there. Many tests read an answer before changing it, so an answer that was kept and
 * not brought up to date would show. Events are compared from the call to Watch on, which
 * therefore comes after the preparations.
 */
#include "sqlsubjectstest.h"

#include <gtest/gtest.h>

namespace sqltest {
namespace {

using Ids = CTheDocumentImpl::ObjectIds;
using Names = std::vector<std::string>;

// The fixture's job starts with kHomed having kA as its home folder and kLoose having no folder.
// Some tests write the same ids as plain numbers in their SQL, so the two must be changed
// together.
const CObjectID kA(QStringLiteral("10"));
const CObjectID kB(QStringLiteral("11"));
const CObjectID kHomed(QStringLiteral("30"));
const CObjectID kLoose(QStringLiteral("31"));

// The second call adds no row but announces the same four events again, so a listener cannot take
// an event as proof that something changed.
TEST_F(SqlSubjects, MembershipTwiceStoresOneRowAndAnnouncesBoth)
{
    EXPECT_FALSE(document.IsSubjectInFolder(kLoose, kB));
    Watch();
    document.AddSubjectFolder(kLoose, kB);
    document.AddSubjectFolder(kLoose, kB);
    const Names once{"ItemAddFolderEvent:11", "ItemFolderEvent:11", "ItemEvent", "FolderEvent"};
    Names twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(events.names, twice);
    EXPECT_EQ(Count("SELECT SubjectID FROM SubjectFolders WHERE SubjectID=31"), 1);
    EXPECT_TRUE(document.IsSubjectInFolder(kLoose, kB));
    EXPECT_EQ(document.ListSubjectFolders(kLoose), (Ids{kB}));
}

// An empty folder id is passed over without an event or a row. The count of 0 also shows that
// kHomed's home folder is not stored as a membership.
TEST_F(SqlSubjects, MembershipOfNoFolderDoesNothing)
{
    Watch();
    document.AddSubjectFolder(kLoose, CObjectID());
    EXPECT_TRUE(events.names.empty());
    EXPECT_EQ(Count("SELECT SubjectID FROM SubjectFolders"), 0);
}

// kA is only the home folder of kHomed, with no membership row behind it, yet the call for leaving
// a folder clears it too.
TEST_F(SqlSubjects, LeavingTheHomeFolderClearsIt)
{
    EXPECT_EQ(document.GetSubjectsInFolder(kA), (Ids{kHomed}));
    EXPECT_EQ(document.GetSubjectsWithoutFolder(), (Ids{kLoose}));
    Watch();
    document.RemoveSubjectFolder(kHomed, kA);
    // The usual four events of a removal come first; the fifth, with no folder id after its colon,
    // appears in addition when the folder left was the home folder.
    EXPECT_EQ(events.names, (Names{"ItemRemoveFolderEvent:10", "ItemFolderEvent:10", "ItemEvent", "FolderEvent",
                                   "ItemFolderEvent:"}));
    EXPECT_EQ(document.GetSubjectsWithoutFolder(), (Ids{kHomed, kLoose}));
    EXPECT_TRUE(document.GetSubjectsInFolder(kA).empty());
    EXPECT_FALSE(document.HasSubjectHomeFolder(kHomed));
}

// The row goes in by SQL, past the document, so it has to be there before the first question about
// kLoose. Its type 3 counts just like a membership added through the document.
TEST_F(SqlSubjects, AnyTypeFromZeroOnIsAMembership)
{
    Run("INSERT INTO SubjectFolders (SubjectID,FolderID,Type) VALUES (31,11,3)");
    EXPECT_TRUE(document.IsSubjectInFolder(kLoose, kB));
    EXPECT_EQ(document.GetSubjectsInFolder(kB), (Ids{kLoose}));
    EXPECT_EQ(document.GetSubjectAllFolders(kHomed), (Ids{kA}));
    document.AddSubjectFolder(kHomed, kB);
    EXPECT_EQ(document.GetSubjectAllFolders(kHomed), (Ids{kA, kB}));
}

// kA is tied to subjects in all three ways here. The ASSERT lines make sure each answer named the
// folder, or left kHomed out, before the removal; otherwise the checks after it would prove
// nothing.
TEST_F(SqlSubjects, NoAnswerNamesARemovedFolder)
{
    document.AddSubjectFolder(kLoose, kA);
    document.SetSubjectRelationship(kLoose, kA, QStringLiteral("Sibling"));
    ASSERT_EQ(document.GetSubjectHomeFolder(kHomed), kA);
    ASSERT_EQ(document.GetSubjectsWithoutFolder(), (Ids{kLoose}));
    ASSERT_EQ(document.GetSubjectsInFolder(kA), (Ids{kHomed, kLoose}));
    ASSERT_EQ(document.GetSubjectRelationshipFolders(kLoose), (Ids{kA}));

    document.RemoveFolder(kA);
    EXPECT_TRUE(document.GetSubjectHomeFolder(kHomed).isEmpty());
    EXPECT_EQ(document.GetSubjectsWithoutFolder(), (Ids{kHomed, kLoose}));
    EXPECT_TRUE(document.GetSubjectAllFolders(kLoose).empty());
    EXPECT_TRUE(document.GetSubjectRelationshipFolders(kLoose).empty());
    EXPECT_TRUE(document.GetSubjectsInFolder(kA).empty());
    // Covers the membership and the relationship of kLoose at once, as both are rows of this
    // table.
    EXPECT_EQ(Count("SELECT SubjectID FROM SubjectFolders"), 0);
}

// The empty answers are read before the subject is added, so the last check fails if the first
// empty list is simply given again.
TEST_F(SqlSubjects, ANewFolderHasNoSubjects)
{
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("New"), DetailValues());
    EXPECT_TRUE(document.GetSubjectsInFolder(folder).empty());
    EXPECT_TRUE(document.GetSubjectsOfHomeFolder(folder).empty());
    EXPECT_TRUE(document.GetFolderRelationshipSubjects(folder).empty());
    document.AddSubjectFolder(kLoose, folder);
    EXPECT_EQ(document.GetSubjectsInFolder(folder), (Ids{kLoose}));
}

// Moving the home folder keeps the folder answers right whichever were read before.
class HomeMove : public SqlSubjects, public ::testing::WithParamInterface<bool> {};

// With the parameter true, the lists of both folders are read before the move, so the old folder's
// list must lose the subject and the new one's must gain it. With false they are first read
// afterwards.
TEST_P(HomeMove, FolderAnswersFollowTheSubject)
{
    if (GetParam()) {
        EXPECT_EQ(document.GetSubjectsInFolder(kA), (Ids{kHomed}));
        EXPECT_TRUE(document.GetSubjectsInFolder(kB).empty());
        EXPECT_EQ(document.GetSubjectsOfHomeFolder(kA), (Ids{kHomed}));
        EXPECT_TRUE(document.GetSubjectsOfHomeFolder(kB).empty());
    }
    Watch();
    document.SetSubjectHomeFolder(kHomed, kB);
    // A move announces a single event with the new folder's id, 11; the folder left behind is not
    // named.
    EXPECT_EQ(events.names, (Names{"ItemFolderEvent:11"}));
    EXPECT_TRUE(document.GetSubjectsInFolder(kA).empty());
    EXPECT_EQ(document.GetSubjectsInFolder(kB), (Ids{kHomed}));
    EXPECT_TRUE(document.GetSubjectsOfHomeFolder(kA).empty());
    EXPECT_EQ(document.GetSubjectsOfHomeFolder(kB), (Ids{kHomed}));
    EXPECT_EQ(document.GetSubjectHomeFolder(kHomed), kB);
}

INSTANTIATE_TEST_SUITE_P(Caches, HomeMove, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("ReadBefore") : std::string("NotRead"); });

// Here kA holds kHomed twice over, as home folder and by membership, but lists it once. Moving the
// home folder takes away only the first tie, so the subject stays listed.
TEST_F(SqlSubjects, MemberStaysInItsFormerHomeFolder)
{
    document.AddSubjectFolder(kHomed, kA);
    EXPECT_EQ(document.GetSubjectsInFolder(kA), (Ids{kHomed}));
    document.SetSubjectHomeFolder(kHomed, kB);
    EXPECT_EQ(document.GetSubjectsInFolder(kA), (Ids{kHomed}));
}

TEST_F(SqlSubjects, RelationshipWithoutTextReplacesOneWithText)
{
    Watch();
    document.SetSubjectRelationship(kLoose, kA, QStringLiteral("Sister"));
    EXPECT_EQ(events.names, (Names{"ItemSetRelationshipEvent:10", "ItemRelationshipEvent:10", "ItemEvent", "FolderEvent"}));
    EXPECT_EQ(document.GetSubjectRelationship(kLoose, kA), QStringLiteral("Sister"));
    // Drops the first call's events, so that the next comparison sees those of the second call
    // alone.
    events.names.clear();
    document.AddSubjectRelationshipFolder(kLoose, kA);
    EXPECT_EQ(events.names, (Names{"ItemAddRelationshipEvent:10", "ItemRelationshipEvent:10", "ItemEvent", "FolderEvent"}));
    EXPECT_TRUE(document.HasSubjectRelationship(kLoose, kA));
    EXPECT_EQ(document.GetSubjectRelationship(kLoose, kA), QString());
    // The same two questions are asked again after the refresh, so the relationship without text
    // must also hold once the job is reloaded. An empty text does not mean that there is no
    // relationship; HasSubjectRelationship tells the two apart.
    backEnd->RefreshJob();
    EXPECT_TRUE(document.HasSubjectRelationship(kLoose, kA));
    EXPECT_EQ(document.GetSubjectRelationship(kLoose, kA), QString());
    // Relationships are the rows of Type -1. One row after two calls shows that the second
    // replaced the first.
    EXPECT_EQ(Count("SELECT SubjectID FROM SubjectFolders WHERE Type=-1"), 1);
}

// Two relationships go in one call, but there is one set of four events, not one per folder, and
// their ids are empty. A listener has to read again all the folders of the subject.
TEST_F(SqlSubjects, RemovingAllRelationshipsAnnouncesNoFolder)
{
    document.SetSubjectRelationship(kLoose, kA, QStringLiteral("Sister"));
    document.SetSubjectRelationship(kLoose, kB, QStringLiteral("Cousin"));
    EXPECT_EQ(document.GetSubjectRelationshipFolders(kLoose), (Ids{kA, kB}));
    EXPECT_EQ(document.GetFolderRelationshipSubjects(kA), (Ids{kLoose}));
    Watch();
    document.RemoveSubjectRelationships(kLoose);
    EXPECT_EQ(events.names, (Names{"ItemRemoveRelationshipEvent:", "ItemFolderEvent:", "ItemEvent", "FolderEvent"}));
    EXPECT_TRUE(document.GetSubjectRelationshipFolders(kLoose).empty());
    EXPECT_TRUE(document.GetFolderRelationshipSubjects(kA).empty());
    EXPECT_TRUE(document.ListSubjectRelationshipFolders(kLoose).empty());
}

// Upper and lower case are treated alike. For kA the text "Sister" takes the place of the label of
// kLoose, so "ann" finds only kHomed there; kB has no relationship with either subject, so both
// are found by label.
TEST_F(SqlSubjects, RelationshipTextFallsBackToTheLabel)
{
    document.SetSubjectRelationship(kLoose, kA, QStringLiteral("Sister"));
    document.SetSubjectLabels(kHomed, QStringLiteral("Ann"));
    document.SetSubjectLabels(kLoose, QStringLiteral("Ann"));
    EXPECT_EQ(document.FindSubjectsByRelationship(kA, QStringLiteral("sister")), (Ids{kLoose}));
    EXPECT_EQ(document.FindSubjectsByRelationship(kA, QStringLiteral("ann")), (Ids{kHomed}));
    EXPECT_EQ(document.FindSubjectsByRelationship(kB, QStringLiteral("ann")), (Ids{kHomed, kLoose}));
    document.RemoveSubjectRelationship(kLoose, kA);
    EXPECT_FALSE(document.HasSubjectRelationship(kLoose, kA));
}

} // namespace
} // namespace sqltest
