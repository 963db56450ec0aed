/*
 * Checks which group pages belong to a subject, in what order they come, and how many copies of a
 * page are counted. The fixture puts folders and subjects in by SQL and refreshes, then the tests
 * add pages and names through the document. A page reaches a subject by naming it, through its
 * home folder and the folders above that, or through a membership. Page lists are asked of the
 * back end, the copy counts of the document.
 */
#include "document/sqlbackend/sqlgroupstest.h"

#include "document/subjects/groupcopycounts.h"
#include "document/thedocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sqlgroupstest::SqlGroupsTest;
using Ids = std::vector<CObjectID>;

// Subject "home" lives in folder B under A and is a member of folder C; subject "other" lives
// in C. Pages of B, A and C with and without sub-types.
class SqlSubjectGroups : public SqlGroupsTest {
protected:
    // A skip or fatal failure in the base set-up only ends that function, so it is checked before
    // the job's id and folders are used.
    void SetUp() override
    {
        SqlGroupsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::string jobText = std::to_string(job);
        memberFolder = QString::number(Insert("INSERT INTO Folders (JobID,Name) VALUES (" + jobText + ",'C')"));
        home = QString::number(Insert("INSERT INTO Subjects (JobID,FolderID) VALUES (" + jobText + ","
                                      + innerFolder.toStdString() + ")"));
        other = QString::number(Insert("INSERT INTO Subjects (JobID,FolderID) VALUES (" + jobText + ","
                                       + memberFolder.toStdString() + ")"));
        Run("INSERT INTO SubjectFolders (SubjectID,FolderID,Type) VALUES (" + home.toStdString() + ","
            + memberFolder.toStdString() + ",0)");
        // Comes after the last insert, since the rows were written past the document.
        Refresh();
    }

    CObjectID Page(const CObjectID& folder, const char* subType)
    {
        return Document().AddGroup(folder, {QString(), QString::fromUtf8(subType)}, CGroupVersions(), CGroupCopies(),
                                   CGroupImages());
    }

    // All places go into a single row, in the order given.
    CGroupNames Named(std::initializer_list<CGroupNames::NAME> places)
    {
        CGroupNames names;
        const std::int32_t row = names.AddRow(QString(), 0);
        for (const CGroupNames::NAME& place : places)
            names.AddName(row, place);
        return names;
    }

    CGroupNames::NAME Subject(const CObjectID& id) { return CGroupNames::NAME(id, QString(), QString()); }

    CObjectID memberFolder;
    CObjectID home;
    CObjectID other;
};

// The pages are made in a different order from the one expected, so creation order cannot pass for
// the right one. The sub-type outranks closeness: innerPano is in the home folder itself but comes
// after the member folder's page. The page named has no folder and is found by its name alone.
TEST_F(SqlSubjectGroups, PagesComeByNameThenHomeFolderChainThenMemberFoldersWithinEachSubType)
{
    const CObjectID member = Page(memberFolder, "");
    const CObjectID root = Page(rootFolder, "");
    const CObjectID inner = Page(innerFolder, "");
    const CObjectID named = Page(CObjectID(), "");
    const CObjectID innerPano = Page(innerFolder, "Pano");
    Document().SetGroupNames(named, Named({Subject(home)}));
    EXPECT_EQ(BackEnd().GetSubjectGroups(home), (Ids{named, inner, root, member, innerPano}));
    EXPECT_EQ(BackEnd().GetSubjectGroups(other), (Ids{member}));
    EXPECT_TRUE(BackEnd().GetSubjectGroups(CObjectID()).empty());
}

// The page of the root folder is also within reach of the subject, so only its text, which lacks
// the apostrophe, keeps it out of the last answer.
TEST_F(SqlSubjectGroups, TheEmptyFilterGivesPagesWithoutSubTypeAndATextMatchesThatText)
{
    const CObjectID plain = Page(innerFolder, "");
    const CObjectID blank = Page(innerFolder, "");
    const CObjectID quoted = Page(innerFolder, "O'Brien");
    Page(rootFolder, "OBrien");
    // Sets an empty text directly in the row, so the empty filter is tried on this page as well as
    // on one left as the document stored it.
    Run("UPDATE GroupPages SET SubType='' WHERE GroupPageID=" + blank.toStdString());
    EXPECT_EQ(BackEnd().GetSubjectGroupsOfSubType(home, QString()), (Ids{plain, blank}));
    EXPECT_EQ(BackEnd().GetSubjectGroupsOfSubType(home, QStringLiteral("O'Brien")), (Ids{quoted}));
}

TEST_F(SqlSubjectGroups, CopiesCountTheSubjectsNamedOrTheFoldersSubjectsAndNeverTheExtraCopies)
{
    const CObjectID group = Page(memberFolder, "");
    CGroupNames::NAME text;
    text.Type = 1;
    text.Text = QStringLiteral("Guest");
    // Four places: the subject twice, a text and an empty one. Counting by names gives the subject
    // 1, not 2, and the other two places make the 2 without a subject.
    Document().SetGroupNames(group, Named({Subject(home), text, CGroupNames::NAME(), Subject(home)}));
    Document().SetGroupCopies(group, CGroupCopies{3, 4, 9, 0});

    const GroupCopyCounts named = Document().CountGroupCopies(group, 0);
    ASSERT_EQ(named.BySubject.size(), 1u);
    EXPECT_EQ(named.BySubject.at(home).at(QString()), 1);
    EXPECT_EQ(named.WithoutSubject.at(QString()), 2);

    // Mode 1 ignores the names and takes the subjects of folder C: "home" as a member and "other"
    // by its home folder, one copy each.
    const GroupCopyCounts folder = Document().CountGroupCopies(group, 1);
    EXPECT_EQ(folder.BySubject.size(), 2u);
    EXPECT_EQ(folder.BySubject.at(other).at(QString()), 1);
    EXPECT_TRUE(folder.WithoutSubject.empty());

    // Mode -1 gives the 4 set above as the second number of the copies, without adding the 3 or
    // the 9, and assigns none to a subject.
    const GroupCopyCounts explicitCopies = Document().CountGroupCopies(group, -1);
    EXPECT_TRUE(explicitCopies.BySubject.empty());
    EXPECT_EQ(explicitCopies.WithoutSubject.at(QString()), 4);
}

} // namespace
