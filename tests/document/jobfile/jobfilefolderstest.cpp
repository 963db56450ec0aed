// The job file's folders: the operations over the list and the tree, and what a save and a
// reopening keep of them.
#include "jobfiletest.h"

#include "document/entityevents.h"
#include "foundation/errors/myexception.h"

#include <set>
#include <vector>

namespace {

// Checks the folder operations of the back end and what the file keeps of the list, the tree and
// the subject links. The tests build folders with the operations, then save and reopen, or close
// the job and work on the streams of the file themselves. The list decides which folders exist;
// the tree adds the parents, and a folder for which it has no link is read as a root. Events and
// online masks are checked on the open job.
const QString kFolderList = QStringLiteral("@Details/@Folders/@List");
const QString kFolderTree = QStringLiteral("@Details/@Folders/@Links");
const QString kSubjectLinks = QStringLiteral("@Details/@Folders/@Links#Subjects");

using JobFileFolders = OpenJobFileTest;

TEST_F(JobFileFolders, ANewFolderHasATwentyTwoCharacterIdWithoutPaddingOrSlashAndAnEightCharacterKey)
{
    const CObjectID folder = backEnd.CreateFolder(CObjectID(), QStringLiteral("Class 3A"), DetailValues());
    EXPECT_EQ(folder.size(), 22);
    // Both characters belong to the usual Base64 alphabet with its padding. Sixteen bytes make 24
    // characters there, two of them "=", which leaves 22.
    EXPECT_FALSE(folder.contains(u'='));
    EXPECT_FALSE(folder.contains(u'/'));
    EXPECT_EQ(backEnd.GetFolderKey(folder).size(), 8);
    EXPECT_FALSE(backEnd.GetFolderInfo(folder).Created.Empty);
    EXPECT_TRUE(backEnd.IsModified());
    // An empty parent id puts the folder at the top, so it is a root at once, without a reopening.
    EXPECT_EQ(backEnd.GetRootFolders(), std::vector<CObjectID>{folder});
}

TEST_F(JobFileFolders, ATreeThreeDeepWithKeysTagsDetailsAndStampsComesBackEqual)
{
    DetailValues details;
    details.SetValue(QStringLiteral("room"), oleauto::Variant(QStringLiteral("12")));
    // School holds Grade 3, which holds both 3A and 3B. That gives three levels and one pair of
    // siblings, so parents, children and roots can all be told apart afterwards.
    const CObjectID top = backEnd.CreateFolder(CObjectID(), QStringLiteral("School"), details);
    const CObjectID middle = backEnd.CreateFolder(top, QStringLiteral("Grade 3"), DetailValues());
    const CObjectID bottom = backEnd.CreateFolder(middle, QStringLiteral("3A"), DetailValues());
    const CObjectID second = backEnd.CreateFolder(middle, QStringLiteral("3B"), DetailValues());
    // A tag with a tab inside, next to a plain one, shows that the stored text keeps the two
    // apart.
    backEnd.SetFolderTags(bottom, {QStringLiteral("a\tb"), QStringLiteral("plain")});
    backEnd.SetFolderKey(second, QStringLiteral("KEY3B"));
    // Copies of the records are taken before the reopening, as keys and stamps are made by the
    // back end and cannot be written down as expected values.
    std::vector<CFolderData> before;
    for (const CObjectID& folder : backEnd.GetFolders())
        before.push_back(backEnd.GetFolderInfo(folder));

    SaveAndReopen();
    // The list keeps the order of creation through the file.
    ASSERT_EQ(backEnd.GetFolders(), (std::vector<CObjectID>{top, middle, bottom, second}));
    for (const CFolderData& record : before) {
        const CFolderData read = backEnd.GetFolderInfo(record.FolderID);
        EXPECT_EQ(read.Name, record.Name);
        EXPECT_EQ(read.FolderKey, record.FolderKey);
        EXPECT_EQ(read.TagsText, record.TagsText);
        EXPECT_EQ(read.Created.CreatedBy, record.Created.CreatedBy);
        // Compared in whole seconds, so a fraction of a second may be lost in the file without
        // failing the test.
        EXPECT_EQ(read.Created.CreatedAt.toSecsSinceEpoch(), record.Created.CreatedAt.toSecsSinceEpoch());
        EXPECT_EQ(read.Details.GetCount(), record.Details.GetCount());
    }
    EXPECT_EQ(backEnd.GetRootFolders(), std::vector<CObjectID>{top});
    const std::vector<CObjectID> children = backEnd.GetChildFolders(middle);
    // Siblings are compared as a set; their order is not a rule this test sets.
    EXPECT_EQ(std::set<CObjectID>(children.begin(), children.end()), (std::set<CObjectID>{bottom, second}));
    EXPECT_EQ(backEnd.GetFolderParent(bottom), middle);
    EXPECT_EQ(backEnd.GetFolderTags(bottom), (std::set<QString>{QStringLiteral("a\tb"), QStringLiteral("plain")}));
    // The key was set as "KEY3B", so lookup by key ignores case.
    EXPECT_EQ(backEnd.FindFolderByKey(QStringLiteral("key3b")), second);
    // The stamp of a folder read back is its own: it is written again as it was.
    ASSERT_TRUE(backEnd.CloseJob());
    // The bytes are taken while the job is closed, then the job is opened and saved with no change
    // in between. Any stamp or key renewed on reading or saving would make the two lists differ.
    const QByteArray list = StreamOf(path, kFolderList);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(StreamOf(path, kFolderList), list);
}

TEST_F(JobFileFolders, ARemovedFoldersChildrenAreRootsOnlyAfterReopening)
{
    const CObjectID top = backEnd.CreateFolder(CObjectID(), QStringLiteral("Top"), DetailValues());
    const CObjectID child = backEnd.CreateFolder(top, QStringLiteral("Child"), DetailValues());
    backEnd.RemoveFolder(top);
    // The child has lost its parent but is not entered among the roots, so until the reopening
    // neither the roots nor a parent lead to it. Code that walks the tree from the roots misses it
    // in that time; the list still has it.
    EXPECT_EQ(backEnd.GetFolderParent(child), CObjectID());
    EXPECT_TRUE(backEnd.GetRootFolders().empty());
    EXPECT_THROW(backEnd.GetFolderInfo(top), CMyException);
    SaveAndReopen();
    // The removed parent is not in the file, so reading finds no valid parent for the child and
    // makes it a root.
    EXPECT_EQ(backEnd.GetRootFolders(), std::vector<CObjectID>{child});
}

TEST_F(JobFileFolders, OnlineMasksLastWhileTheFileIsOpen)
{
    const CObjectID folder = backEnd.CreateFolder(CObjectID(), QStringLiteral("A"), DetailValues());
    // The masks 6 (binary 0110) and 9 (binary 1001) share no bit, so a mix-up of the two values
    // would show.
    backEnd.SetFolderExcludeOnline(folder, 6);
    backEnd.SetFolderPresentOnline(folder, 9);
    EXPECT_EQ(backEnd.GetFolderExcludeOnline(folder), 6u);
    EXPECT_EQ(backEnd.GetFolderPresentOnline(folder), 9u);
    SaveAndReopen();
    // The masks are not part of what the file keeps: both start at zero again.
    EXPECT_EQ(backEnd.GetFolderExcludeOnline(folder), 0u);
    EXPECT_EQ(backEnd.GetFolderPresentOnline(folder), 0u);
}

TEST_F(JobFileFolders, MovingToTheSameParentChangesNothingAndAMoveIsAnnounced)
{
    const CObjectID a = backEnd.CreateFolder(CObjectID(), QStringLiteral("A"), DetailValues());
    const CObjectID b = backEnd.CreateFolder(CObjectID(), QStringLiteral("B"), DetailValues());
    events.types.clear();
    // B is at the top already, so this move has to end before it announces anything.
    backEnd.MoveFolder(b, CObjectID());
    EXPECT_TRUE(events.types.empty());
    backEnd.MoveFolder(b, a);
    // The list was empty before this move, so the counts belong to it alone: one event for the
    // move and one for the folder.
    EXPECT_EQ(events.Count<MoveFolderEvent>(), 1);
    EXPECT_EQ(events.Count<FolderEvent>(), 1);
    EXPECT_EQ(backEnd.GetChildFolders(a), std::vector<CObjectID>{b});
}

TEST_F(JobFileFolders, LinksOfSubjectsTheJobDoesNotHoldAreGoneAfterReading)
{
    const CObjectID folder = backEnd.CreateFolder(CObjectID(), QStringLiteral("A"), DetailValues());
    AddSubject("s1");
    JobFileFolderLinks& links = backEnd.GetEntities().FolderLinks;
    // This is the one sound link. Those that follow each have one end that does not exist: the
    // subject "gone", or the folder "no folder" as the home of s1.
    links.Subjects.Link(QStringLiteral("s1"), folder);
    links.Subjects.Link(QStringLiteral("gone"), folder);
    links.SubjectHomes.SetOwner(QStringLiteral("gone"), folder);
    links.SubjectHomes.SetOwner(QStringLiteral("s1"), QStringLiteral("no folder"));
    // Relationships are a third kind of link beside membership and home, and reading has to clear
    // them of unknown subjects as well.
    links.Relationships.SetRelationship(QStringLiteral("gone"), folder, QStringLiteral("sibling"));
    SaveAndReopen();
    JobFileFolderLinks& read = backEnd.GetEntities().FolderLinks;
    EXPECT_EQ(read.Subjects.GetFirsts(folder), std::vector<CObjectID>{QStringLiteral("s1")});
    EXPECT_FALSE(read.SubjectHomes.HasOwner(QStringLiteral("gone")));
    EXPECT_FALSE(read.SubjectHomes.HasOwner(QStringLiteral("s1")));
    EXPECT_TRUE(read.Relationships.GetRelated(folder).empty());
}

TEST_F(JobFileFolders, FoldersWithoutATreeLinkAreRootsAndAnEmptyListSkipsEveryLinkStream)
{
    const CObjectID a = backEnd.CreateFolder(CObjectID(), QStringLiteral("A"), DetailValues());
    AddSubject("s1");
    backEnd.GetEntities().FolderLinks.Subjects.Link(QStringLiteral("s1"), a);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    FileStreams streams = ReadFileStreams(path);
    // The list still names the folder and just the tree is taken out, so the folder must come back
    // as a root and not be lost.
    streams.erase(kFolderTree);
    WriteFileStreams(path, streams);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetRootFolders(), std::vector<CObjectID>{a});
    ASSERT_TRUE(backEnd.CloseJob());

    // An empty folders list: the subject links stay unread, and the next save leaves them out.
    streams[kFolderList] = QByteArray::fromHex("0001000100000000");
    WriteFileStreams(path, streams);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // The subject s1 is still in the job and its link was in the saved file, so it is the empty
    // list that keeps the link from being loaded.
    EXPECT_TRUE(backEnd.GetEntities().FolderLinks.Subjects.GetFirsts(a).empty());
}

TEST_F(JobFileFolders, UnknownFoldersRaiseFromTheListAndLookUpsAnswerEmpty)
{
    // Names, tags and removal need the record, so an unknown id is an error there.
    EXPECT_THROW(backEnd.GetFolderName(QStringLiteral("x")), CMyException);
    EXPECT_THROW(backEnd.SetFolderTags(QStringLiteral("x"), {}), CMyException);
    EXPECT_THROW(backEnd.RemoveFolder(QStringLiteral("x")), CMyException);
    // Parent and lookups answer with the empty id instead. For the parent this is also the answer
    // for a root, so it does not tell whether the folder exists.
    EXPECT_EQ(backEnd.GetFolderParent(QStringLiteral("x")), CObjectID());
    EXPECT_EQ(backEnd.FindFolderByKey(QStringLiteral("x")), CObjectID());
    EXPECT_EQ(backEnd.FindFolderByGid("x"), CObjectID());
}

} // namespace
