// The folder choice over an SQL job's folders, as the document hands them to the dialog.

#include "document/details/detailsvalues.h"
#include "document/documentfoldertree.h"
#include "document/sqlbackend/sqlbackendtest.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

namespace {

class SqlFolderSelect : public sqlbackendtest::SqlDocumentTest {
protected:
    // The job has to be open before folders can be created in it through the document.
    void SetUp() override
    {
        SqlDocumentTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::int32_t job = AddJob("Spring", "ABCDEFGH");
        BackEnd().OpenAs(job, QStringLiteral("Spring"));
        school = Document().CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
        // Grade 2 is created before Grade 1, so the tree's order can be told from the order of
        // creation.
        grade2 = Document().CreateFolder(school, QStringLiteral("Grade 2"), DetailValues());
        grade1 = Document().CreateFolder(school, QStringLiteral("Grade 1"), DetailValues());
        staff = Document().CreateFolder(CObjectID(), QStringLiteral("Staff"), DetailValues());
    }

    CObjectID school, grade1, grade2, staff;
};

TEST_F(SqlFolderSelect, ShowsTheJobsFolderTreeAndReturnsTheChosenFolder)
{
    // The dialog starts on grade2, and a different folder is chosen later, so a result that merely
    // repeats the start folder fails.
    CFolderSelectDlg dialog(DocumentFolderTree(Document()), grade2, nullptr, true);
    QTreeWidgetItem* root = dialog.Tree()->invisibleRootItem();
    // The fixture makes two top-level folders, School and Staff; the third top-level row is
    // neither of them.
    ASSERT_EQ(root->childCount(), 3);
    QTreeWidgetItem* schoolItem = dialog.ItemOf(school);
    ASSERT_NE(schoolItem, nullptr);
    ASSERT_EQ(schoolItem->childCount(), 2);
    // Grade 1 comes first although it was created last: the children are sorted by name.
    EXPECT_EQ(schoolItem->child(0), dialog.ItemOf(grade1));
    EXPECT_EQ(schoolItem->child(1), dialog.ItemOf(grade2));
    EXPECT_EQ(dialog.ItemOf(staff)->text(0), QStringLiteral("Staff"));
    EXPECT_EQ(dialog.Tree()->currentItem(), dialog.ItemOf(grade2));
    dialog.Tree()->setCurrentItem(dialog.ItemOf(grade1));
    // Clicking the button tests the way from OK to the result, with the tree's current row as the
    // choice.
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.GetFolderId(), grade1);
}

} // namespace
