// The job file's group pages: the operations over the groups list, the stream a save writes,
// and the conversion of older files.
#include "jobfiletest.h"

#include "document/groups/groupslist.h"
#include "document/subjects/groupevents.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/myexception.h"

#include <vector>

namespace {

// Key of the group list in the stream map that ReadFileStreams hands out and WriteFileStreams
// takes back. StreamOf reads the same stream by it.
const QString kGroupList = QStringLiteral("#Group/@List");

class JobFileGroups : public OpenJobFileTest {
protected:
    // The description becomes the first of the two texts GetGroupInfo returns, and the second
    // stays empty. An empty folder id adds a page that belongs to no folder.
    CObjectID AddPage(const CObjectID& folder, const char* description)
    {
        return backEnd.AddGroup(folder, {QString::fromLatin1(description), QString()}, CGroupVersions(),
                                CGroupCopies(), CGroupImages());
    }

    // The saved file with its "#Group" stream replaced by a word and the given pages.
    void RewriteGroupStream(std::uint16_t word, const CGroupsList& pages)
    {
        // Saving and closing come first, so that the folders and links a test has made are already
        // in the file and no later save of the open job writes over the replaced stream. A failed
        // ASSERT leaves only this helper, so the tests still assert their own OpenJob.
        ASSERT_TRUE(backEnd.Save());
        ASSERT_TRUE(backEnd.CloseJob());
        ArchiveMemory archive;
        // The word goes before the list, and OpenJob chooses by it how the list is treated: 0x0100
        // has it converted, 0x0210 has it left out.
        archive.WriteWord(word);
        WriteGroupsList(archive, pages);
        // The whole map is read, changed at one key and written back, which keeps the folders and
        // their links as the save left them.
        FileStreams streams = ReadFileStreams(path);
        // QByteArray copies the bytes here, so the map does not depend on the archive's buffer.
        streams[kGroupList] =
            QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
        WriteFileStreams(path, streams);
    }
};

TEST_F(JobFileGroups, AJobWithoutPagesSavesTheWordAndAnEmptyList)
{
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    // The stream is compared byte for byte, so a change in what an empty list writes shows here
    // even if it would still read back as empty.
    EXPECT_EQ(StreamOf(path, kGroupList), QByteArray::fromHex("1001000100000000"));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_TRUE(backEnd.GetGroups().empty());
}

TEST_F(JobFileGroups, PagesWithVersionsImagesNamesAndCopiesComeBackEqual)
{
    const CObjectID folder = backEnd.CreateFolder(CObjectID(), QStringLiteral("3A"), DetailValues());
    CGroupVersions versions;
    versions.Default.NameFormat = QStringLiteral("@last");
    CGroupImages images;
    images.Append(CGroupImages::IMAGE(CObjectID(QStringLiteral("i1")), QStringLiteral("shot")));
    CGroupCopies copies;
    const CObjectID group = backEnd.AddGroup(folder, {QStringLiteral("Class"), QStringLiteral("sub")}, versions,
                                             copies, images);
    CGroupNames names;
    // The inner AddRow runs first and gives the row that AddName then puts the name into.
    names.AddName(names.AddRow(QStringLiteral("Front"), 0), CGroupNames::NAME(CObjectID(QStringLiteral("s1")),
                                                                               QString(), QString()));
    backEnd.SetGroupNames(group, names);
    // The key is made before the save. GetGroupKey below must return the same text after
    // reopening, which shows that the key is stored with the page and not made anew.
    const QString key = backEnd.GetOrMakeGroupKey(group);

    SaveAndReopen();
    ASSERT_EQ(backEnd.GetGroups(), std::vector<CObjectID>{group});
    // The link between page and folder is asked for from both ends, because each direction has its
    // own look-up.
    EXPECT_EQ(backEnd.GetGroupFolder(group), folder);
    EXPECT_EQ(backEnd.GetFolderGroup(folder), group);
    EXPECT_EQ(backEnd.GetGroupInfo(group), (GroupInfo{QStringLiteral("Class"), QStringLiteral("sub")}));
    EXPECT_EQ(backEnd.GetGroupKey(group), key);
    EXPECT_EQ(backEnd.FindGroupByKey(key), group);
    EXPECT_EQ(backEnd.GetGroupImages(group).GetAt(0), images.GetAt(0));
    EXPECT_EQ(backEnd.GetGroupVersions(group).Default.NameFormat, QStringLiteral("@last"));
    EXPECT_EQ(backEnd.GetGroupNames(group).GetRowCount(), 1);
    // No image "i1" was ever inserted, so this look-up rests on the page's own image list alone.
    EXPECT_EQ(backEnd.GetImageGroups(QStringLiteral("i1")), std::vector<CObjectID>{group});
}

TEST_F(JobFileGroups, AddingAPageForAFolderWithOneLeavesTheOldPageWithoutFolder)
{
    const CObjectID folder = backEnd.CreateFolder(CObjectID(), QStringLiteral("3A"), DetailValues());
    const CObjectID first = AddPage(folder, "one");
    // Forgets the events of the first page, so that the count below covers the second AddPage
    // only.
    events.types.clear();
    const CObjectID second = AddPage(folder, "two");
    // A folder has at most one page. The newer page takes the folder over, while the older one
    // stays in the groups list with an empty folder id until it is removed by itself.
    EXPECT_EQ(backEnd.GetGroupFolder(first), CObjectID());
    EXPECT_EQ(backEnd.GetGroupFolder(second), folder);
    EXPECT_EQ(backEnd.GetGroups().size(), 2u);
    EXPECT_EQ(events.Count<AddGroupEvent>(), 1);
    backEnd.RemoveGroup(first);
    EXPECT_EQ(backEnd.GetGroups(), std::vector<CObjectID>{second});
    // An id that is no longer in the list raises instead of giving empty texts.
    EXPECT_THROW(backEnd.GetGroupInfo(first), CMyException);
}

TEST_F(JobFileGroups, AnOldListNamesTheFolderOfItsOnlyPageUnlessThePageIsPlainGroup)
{
    const CObjectID named = backEnd.CreateFolder(CObjectID(), QStringLiteral("before"), DetailValues());
    const CObjectID plain = backEnd.CreateFolder(CObjectID(), QStringLiteral("kept"), DetailValues());
    const CObjectID a = AddPage(named, "Class 3A");
    const CObjectID b = AddPage(plain, "GROUP");
    CGroupsList pages;
    // The list reuses the ids of the pages just added. The folder links saved in the file name
    // these ids, so the conversion can find the folder of each page.
    for (const CObjectID& group : {a, b}) {
        CGroup page;
        page.Description = backEnd.GetGroupInfo(group).first;
        pages.Set(group, page);
    }
    RewriteGroupStream(0x0100, pages);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // The description moves into the folder's name: "before" becomes "Class 3A". The description
    // "GROUP" says nothing about its folder, so "kept" stays. The description is emptied in both
    // cases.
    EXPECT_EQ(backEnd.GetFolderName(named), QStringLiteral("Class 3A"));
    EXPECT_EQ(backEnd.GetFolderName(plain), QStringLiteral("kept"));
    EXPECT_EQ(backEnd.GetGroupInfo(a).first, QString());
    EXPECT_EQ(backEnd.GetGroupInfo(b).first, QString());
}

TEST_F(JobFileGroups, AnOldListGivesEachOfTwoPagesOfAFolderASiblingFolder)
{
    const CObjectID parent = backEnd.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    DetailValues details;
    details.SetValue(QStringLiteral("room"), oleauto::Variant(QStringLiteral("12")));
    const CObjectID folder = backEnd.CreateFolder(parent, QStringLiteral("Grade 3"), details);
    CGroupsList pages;
    CGroup one;
    one.Description = QStringLiteral("Morning");
    CGroup two;
    two.Description = QStringLiteral("Afternoon");
    pages.Set(QStringLiteral("p1"), one);
    pages.Set(QStringLiteral("p2"), two);
    // The links are set directly in the link table, since AddGroup would take the folder away from
    // the first page. The open job has no such pages; they exist only in the list written below.
    backEnd.GetEntities().FolderLinks.Groups.SetOwner(QStringLiteral("p1"), folder);
    backEnd.GetEntities().FolderLinks.Groups.SetOwner(QStringLiteral("p2"), folder);
    RewriteGroupStream(0x0100, pages);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));

    const CObjectID morning = backEnd.GetGroupFolder(QStringLiteral("p1"));
    const CObjectID afternoon = backEnd.GetGroupFolder(QStringLiteral("p2"));
    // Checked first, because the look-ups below would say nothing about the new folders if either
    // id were empty.
    ASSERT_FALSE(morning.isEmpty());
    ASSERT_FALSE(afternoon.isEmpty());
    EXPECT_NE(morning, afternoon);
    EXPECT_EQ(backEnd.GetFolderName(morning), QStringLiteral("Morning"));
    EXPECT_EQ(backEnd.GetFolderName(afternoon), QStringLiteral("Afternoon"));
    // Both new folders hang under "School", the parent of "Grade 3", and not under "Grade 3"
    // itself.
    EXPECT_EQ(backEnd.GetFolderParent(morning), parent);
    EXPECT_EQ(backEnd.GetFolderParent(afternoon), parent);
    // The one detail, "room", was copied from the old folder to the new one.
    EXPECT_EQ(backEnd.GetFolderDetails(morning).GetCount(), 1u);
    // The old folder is kept but has lost both pages, so anything else that refers to it still
    // finds it.
    EXPECT_EQ(backEnd.GetFolderGroup(folder), CObjectID());
    EXPECT_TRUE(backEnd.FolderExists(folder));
}

TEST_F(JobFileGroups, AnotherOuterVersionOpensWithoutPages)
{
    AddPage(CObjectID(), "x");
    CGroupsList pages;
    pages.Set(QStringLiteral("p1"), CGroup());
    // With this word the list is passed over: opening succeeds, yet neither "p1" nor the page
    // added above appears.
    RewriteGroupStream(0x0210, pages);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_TRUE(backEnd.GetGroups().empty());
}

TEST_F(JobFileGroups, RemovingAFolderRemovesItsPageFirst)
{
    const CObjectID folder = backEnd.CreateFolder(CObjectID(), QStringLiteral("3A"), DetailValues());
    const CObjectID page = AddPage(folder, "one");
    // Creating the folder and the page raised events too. They are dropped so that only those of
    // RemoveFolder are counted.
    events.types.clear();
    backEnd.RemoveFolder(folder);
    EXPECT_TRUE(backEnd.GetGroups().empty());
    EXPECT_EQ(events.Count<RemoveGroupEvent>(), 1);
    EXPECT_THROW(backEnd.GetGroupInfo(page), CMyException);
}

TEST_F(JobFileGroups, SubjectsHaveNoPagesInAJobFile)
{
    // The answer is an empty list and not a failure, even though no subject "s1" was added here.
    EXPECT_TRUE(backEnd.GetSubjectGroups(QStringLiteral("s1")).empty());
    EXPECT_TRUE(backEnd.GetSubjectGroupsOfSubType(QStringLiteral("s1"), QStringLiteral("x")).empty());
}

} // namespace
