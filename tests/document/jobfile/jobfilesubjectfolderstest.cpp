// The job file's subject links: memberships, home folders and relationships, with their
// events.
#include "jobfilesubjectfixture.h"

#include "document/entityevents.h"
#include "document/subjects/subjectevents.h"

#include <vector>

namespace {

// Each test starts from a saved job with two folders and one subject, whose membership and home
// are both folder. The subject has no link of any kind to other.
class JobFileSubjectFolders : public JobFileSubjectTest {
protected:
    void SetUp() override
    {
        JobFileSubjectTest::SetUp();
        other = backEnd.CreateFolder(CObjectID(), QStringLiteral("Other"), DetailValues());
        subject = backEnd.CreateSubject(folder, QString(), DetailValues());
        // Saving after the creations makes IsModified false, and taking the events afterwards
        // drops those of the set-up, so a test sees just what its own calls cause.
        ASSERT_TRUE(backEnd.Save());
        TakeEvents();
    }

    CObjectID other;
    CObjectID subject;
};

TEST_F(JobFileSubjectFolders, AnEmptyFolderChangesNothingAndRaisesNothing)
{
    // An empty folder id neither joins the list of memberships nor acts as a wildcard on removal:
    // folder stays both the membership and the home.
    backEnd.AddSubjectFolder(subject, CObjectID());
    backEnd.RemoveSubjectFolder(subject, CObjectID());
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_EQ(backEnd.ListSubjectFolders(subject), std::vector<CObjectID>{folder});
    EXPECT_EQ(backEnd.GetSubjectHomeFolder(subject), folder);
}

TEST_F(JobFileSubjectFolders, AnAddedMembershipKeepsTheHomeFolder)
{
    backEnd.AddSubjectFolder(subject, other);
    // The list is compared whole and in order, so a missing, extra or swapped event fails the
    // test. One new membership raises four events.
    EXPECT_EQ(TakeEvents(), (EventTypes<ItemAddFolderEvent, ItemFolderEvent, ItemEvent, FolderEvent>()));
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_TRUE(backEnd.IsSubjectInFolder(subject, other));
    EXPECT_EQ(backEnd.ListSubjectFolders(subject), (std::vector<CObjectID>{folder, other}));
    EXPECT_EQ(backEnd.GetSubjectAllFolders(subject), (std::vector<CObjectID>{folder, other}));
    EXPECT_EQ(backEnd.GetSubjectsInFolder(other), std::vector<CObjectID>{subject});
    EXPECT_EQ(backEnd.GetSubjectHomeFolder(subject), folder);
    // Added once only.
    backEnd.AddSubjectFolder(subject, other);
    EXPECT_EQ(backEnd.GetSubjectsInFolder(other), std::vector<CObjectID>{subject});
}

TEST_F(JobFileSubjectFolders, LeavingTheHomeFolderLeavesNoHome)
{
    // The home goes together with the membership in the same folder, so the subject then counts as
    // one without folder.
    backEnd.RemoveSubjectFolder(subject, folder);
    EXPECT_EQ(TakeEvents(), (EventTypes<ItemRemoveFolderEvent, ItemFolderEvent, ItemEvent, FolderEvent>()));
    EXPECT_FALSE(backEnd.IsSubjectInFolder(subject, folder));
    EXPECT_EQ(backEnd.GetSubjectHomeFolder(subject), CObjectID());
    EXPECT_EQ(backEnd.GetSubjectsWithoutFolder(), std::vector<CObjectID>{subject});
    EXPECT_TRUE(backEnd.GetSubjectsOfHomeFolder(folder).empty());
}

TEST_F(JobFileSubjectFolders, LeavingAnotherFolderKeepsTheHome)
{
    // The home is cleared only if the folder left is the home itself. Here other is left, so
    // folder remains.
    backEnd.AddSubjectFolder(subject, other);
    backEnd.RemoveSubjectFolder(subject, other);
    EXPECT_EQ(backEnd.GetSubjectHomeFolder(subject), folder);
    EXPECT_TRUE(backEnd.GetSubjectsWithoutFolder().empty());
}

TEST_F(JobFileSubjectFolders, ANewHomeFolderIsNoMembershipAndRaisesOnlyItsEvent)
{
    // Home and membership are separate links. The home may be a folder the subject is no member
    // of, and the membership in the former home outlives the change.
    backEnd.SetSubjectHomeFolder(subject, other);
    EXPECT_EQ(TakeEvents(), EventTypes<ItemFolderEvent>());
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_EQ(backEnd.GetSubjectHomeFolder(subject), other);
    EXPECT_FALSE(backEnd.IsSubjectInFolder(subject, other));
    EXPECT_EQ(backEnd.GetSubjectsOfHomeFolder(other), std::vector<CObjectID>{subject});
    EXPECT_TRUE(backEnd.GetSubjectsOfHomeFolder(folder).empty());

    backEnd.SetSubjectHomeFolder(subject, CObjectID());
    EXPECT_EQ(TakeEvents(), EventTypes<ItemFolderEvent>());
    EXPECT_EQ(backEnd.GetSubjectsOfHomeFolder(CObjectID()), std::vector<CObjectID>{subject});
    EXPECT_TRUE(backEnd.IsSubjectInFolder(subject, folder));
}

TEST_F(JobFileSubjectFolders, AnAddedRelationshipKeepsItsTextAndASetOneReplacesIt)
{
    backEnd.SetSubjectRelationship(subject, other, QStringLiteral("sister"));
    EXPECT_EQ(TakeEvents(), (EventTypes<ItemSetRelationshipEvent, ItemRelationshipEvent, ItemEvent, FolderEvent>()));
    // Adding a pair that exists leaves its text alone but still raises four events.
    backEnd.AddSubjectRelationshipFolder(subject, other);
    EXPECT_EQ(TakeEvents(), (EventTypes<ItemAddRelationshipEvent, ItemRelationshipEvent, ItemEvent, FolderEvent>()));
    EXPECT_EQ(backEnd.GetSubjectRelationship(subject, other), QStringLiteral("sister"));
    backEnd.SetSubjectRelationship(subject, other, QStringLiteral("cousin"));
    EXPECT_EQ(backEnd.GetSubjectRelationship(subject, other), QStringLiteral("cousin"));
    EXPECT_TRUE(backEnd.HasSubjectRelationship(subject, other));
    EXPECT_EQ(backEnd.GetSubjectRelationshipFolders(subject), std::vector<CObjectID>{other});
    EXPECT_EQ(backEnd.GetFolderRelationshipSubjects(other), std::vector<CObjectID>{subject});
    // A relationship is no membership.
    EXPECT_FALSE(backEnd.IsSubjectInFolder(subject, other));
}

TEST_F(JobFileSubjectFolders, AMissingPairHasAnEmptyText)
{
    // The text alone cannot tell a pair without text from no pair, since both read as empty;
    // HasSubjectRelationship can. An unknown subject also reads as empty and raises no failure.
    backEnd.AddSubjectRelationshipFolder(subject, other);
    EXPECT_TRUE(backEnd.HasSubjectRelationship(subject, other));
    EXPECT_TRUE(backEnd.GetSubjectRelationship(subject, other).isEmpty());
    EXPECT_FALSE(backEnd.HasSubjectRelationship(subject, folder));
    EXPECT_TRUE(backEnd.GetSubjectRelationship(subject, folder).isEmpty());
    EXPECT_TRUE(backEnd.GetSubjectRelationship(QStringLiteral("nobody"), other).isEmpty());
}

TEST_F(JobFileSubjectFolders, RemovingRelationshipsOneOrAll)
{
    backEnd.SetSubjectRelationship(subject, other, QStringLiteral("sister"));
    backEnd.SetSubjectRelationship(subject, folder, QStringLiteral("brother"));
    TakeEvents();
    backEnd.RemoveSubjectRelationship(subject, other);
    // The second event of a removal is ItemFolderEvent, where setting and adding raise
    // ItemRelationshipEvent.
    EXPECT_EQ(TakeEvents(), (EventTypes<ItemRemoveRelationshipEvent, ItemFolderEvent, ItemEvent, FolderEvent>()));
    EXPECT_EQ(backEnd.ListSubjectRelationshipFolders(subject), std::vector<CObjectID>{folder});
    // Puts the second pair back so that RemoveSubjectRelationships has two to remove. It raises
    // the four events once for the call, not once for each pair.
    backEnd.SetSubjectRelationship(subject, other, QStringLiteral("sister"));
    TakeEvents();
    backEnd.RemoveSubjectRelationships(subject);
    EXPECT_EQ(TakeEvents(), (EventTypes<ItemRemoveRelationshipEvent, ItemFolderEvent, ItemEvent, FolderEvent>()));
    EXPECT_TRUE(backEnd.ListSubjectRelationshipFolders(subject).empty());
    EXPECT_TRUE(backEnd.GetFolderRelationshipSubjects(folder).empty());
}

TEST_F(JobFileSubjectFolders, TheLinksOfAnIdTheListDoesNotHoldAreKeptLikeAnyOther)
{
    const CObjectID stranger = QStringLiteral("stranger");
    // The link calls accept a subject id that is not in the subject list, while calls on the
    // record such as SetSubjectLabels fail for one.
    backEnd.AddSubjectFolder(stranger, other);
    backEnd.SetSubjectRelationship(stranger, other, QStringLiteral("guest"));
    EXPECT_TRUE(backEnd.IsSubjectInFolder(stranger, other));
    EXPECT_EQ(backEnd.GetSubjectRelationship(stranger, other), QStringLiteral("guest"));
    // It is no subject of the list, so no subject of the list lacks a home because of it.
    EXPECT_TRUE(backEnd.GetSubjectsWithoutFolder().empty());
}

TEST_F(JobFileSubjectFolders, LinksAreSavedAndReadAgain)
{
    // The three kinds of link get different folders (member of both, home other, relationship
    // folder), so that one read back in place of another would show.
    backEnd.AddSubjectFolder(subject, other);
    backEnd.SetSubjectHomeFolder(subject, other);
    backEnd.SetSubjectRelationship(subject, folder, QStringLiteral("sister"));
    SaveAndReopen();
    EXPECT_EQ(backEnd.ListSubjectFolders(subject), (std::vector<CObjectID>{folder, other}));
    EXPECT_EQ(backEnd.GetSubjectHomeFolder(subject), other);
    EXPECT_EQ(backEnd.GetSubjectRelationship(subject, folder), QStringLiteral("sister"));
}

} // namespace
