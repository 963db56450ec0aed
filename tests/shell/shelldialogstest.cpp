// The small dialogs of the shell: the notes, a folder's online exclusions and the folder choice.

#include "shell/folderonlinedlg.h"
#include "shell/folderselectdlg.h"
#include "shell/notesdlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

#include <map>
#include <string>
#include <vector>

namespace {

// --- Notes ---------------------------------------------------------------------------------

TEST(NotesDlg, EditableOpensWithTheCaretAfterTheTextAndOkTakesTheEdit)
{
    CNotesDlg dialog(QStringLiteral("first line"), true, nullptr);
    EXPECT_EQ(dialog.NotesEdit()->toPlainText(), QStringLiteral("first line"));
    EXPECT_FALSE(dialog.NotesEdit()->textCursor().hasSelection());
    // "first line" has 10 characters, so position 10 is behind the last one.
    EXPECT_EQ(dialog.NotesEdit()->textCursor().position(), 10);
    EXPECT_FALSE(dialog.OkButton()->isHidden());
    dialog.show();
    // The key is sent to the text box, which must use it up; if it reached a default button, the
    // dialog would close before the second line is typed.
    QTest::keyClick(dialog.NotesEdit(), Qt::Key_Return);
    QTest::keyClicks(dialog.NotesEdit(), QStringLiteral("second"));
    EXPECT_TRUE(dialog.isVisible()) << "Enter starts a new line";
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.GetNotes(), QStringLiteral("first line\nsecond"));
}

TEST(NotesDlg, CancelKeepsTheTextHandedIn)
{
    CNotesDlg dialog(QStringLiteral("kept"), true, nullptr);
    // The box now differs from the text handed in, so GetNotes can return "kept" only if it does
    // not read the box after a cancel.
    dialog.NotesEdit()->setPlainText(QStringLiteral("typed"));
    dialog.reject();
    EXPECT_EQ(dialog.GetNotes(), QStringLiteral("kept"));
}

TEST(NotesDlg, ReadOnlyHidesOkAndLocksTheBox)
{
    CNotesDlg dialog(QStringLiteral("read me"), false, nullptr);
    // The dialog has not been shown, and until then isVisible() is false for each of its children.
    // isHidden() tells whether the button itself was hidden.
    EXPECT_TRUE(dialog.OkButton()->isHidden());
    EXPECT_TRUE(dialog.NotesEdit()->isReadOnly());
    EXPECT_EQ(dialog.NotesEdit()->textCursor().position(), 7);
}

// --- Folder online -------------------------------------------------------------------------

struct OnlineCase {
    const char* name;
    std::uint32_t exclude;
    std::uint32_t present;
    // The checks as the user leaves them: everything, the four lists, subfolders, this folder,
    // all subfolders; -1 leaves a check as it opened.
    std::vector<int> checks;
    // Both results are whole flag words, so bits that no check box shows are compared as well.
    std::uint32_t expectedExclude;
    std::uint32_t expectedPresent;
};

class FolderOnline : public ::testing::TestWithParam<OnlineCase> {};

// The order must match OnlineCase::checks, as the two lists are paired by index.
std::vector<QCheckBox*> ChecksOf(const CFolderOnlineDlg& dialog)
{
    return {dialog.EverythingCheck(),  dialog.ListCheck(0),       dialog.ListCheck(1),
            dialog.ListCheck(2),       dialog.ListCheck(3),       dialog.SubfoldersCheck(),
            dialog.PresentThisCheck(), dialog.PresentSubfoldersCheck()};
}

TEST_P(FolderOnline, OkStoresTheChecks)
{
    CFolderOnlineDlg dialog(GetParam().exclude, GetParam().present, nullptr);
    const std::vector<QCheckBox*> checks = ChecksOf(dialog);
    // A case may name fewer checks than there are, and the rest stay as they opened. It must not
    // name more than the eight that ChecksOf returns.
    for (std::size_t index = 0; index < GetParam().checks.size(); ++index) {
        // setChecked also works on a disabled box, unlike click(), so a case can set the lists
        // whatever the state of the everything check.
        if (GetParam().checks[index] >= 0)
            checks[index]->setChecked(GetParam().checks[index] != 0);
    }
    dialog.accept();
    EXPECT_EQ(dialog.GetExcludeFlags(), GetParam().expectedExclude);
    EXPECT_EQ(dialog.GetPresentFlags(), GetParam().expectedPresent);
}

// In the carried-through case, 0x208 gains 0x1 and 0x10 for the first and last list and becomes
// 0x219, while 0x4 gains 0x1 for this folder and becomes 0x5. In the last case 0xFF loses 0x1, 0x4
// and 0x10, keeps 0x2 for the second list along with the unshown bits, and gains 0x100 for the
// subfolders: 0x1EA.
INSTANTIATE_TEST_SUITE_P(
    , FolderOnline,
    ::testing::Values(OnlineCase{"AllFourListsMeanEverything", 0, 0, {0, 1, 1, 1, 1}, 0xFF, 0},
                      OnlineCase{"SubfoldersKeptWhileChecked", 0x1FF, 0, {}, 0x1FF, 0},
                      OnlineCase{"SubfoldersClearedWithTheCheck", 0x1FF, 0, {-1, -1, -1, -1, -1, 0}, 0xFF, 0},
                      OnlineCase{"UnshownBitsCarriedThrough", 0x8 | 0x200, 0x4, {0, 1, 0, 0, 1, -1, 1}, 0x219, 0x5},
                      OnlineCase{"SingleListsWithoutEverything", 0xFF, 0x3, {0, 0, 1, 0, 0, 1, 0, 0}, 0x1EA, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FolderOnlineDlg, EverythingOpensWithTheListsClearAndDisabled)
{
    // 0xFF already contains the bits of all four lists, yet the lists open clear, as the
    // everything check stands for them.
    CFolderOnlineDlg dialog(0xFF, 0, nullptr);
    EXPECT_TRUE(dialog.EverythingCheck()->isChecked());
    for (int index = 0; index < 4; ++index) {
        EXPECT_FALSE(dialog.ListCheck(index)->isChecked()) << index;
        EXPECT_FALSE(dialog.ListCheck(index)->isEnabled()) << index;
    }
    dialog.EverythingCheck()->click();
    for (int index = 0; index < 4; ++index)
        EXPECT_TRUE(dialog.ListCheck(index)->isEnabled()) << index;
}

TEST(FolderOnlineDlg, ThePresentSwitchesExcludeEachOther)
{
    CFolderOnlineDlg dialog(0, 0x1, nullptr);
    EXPECT_TRUE(dialog.PresentThisCheck()->isChecked());
    // click() is used because the exclusion has to follow from what a user does, each check
    // clearing the other when it is switched on.
    dialog.PresentSubfoldersCheck()->click();
    EXPECT_FALSE(dialog.PresentThisCheck()->isChecked());
    dialog.PresentThisCheck()->click();
    EXPECT_FALSE(dialog.PresentSubfoldersCheck()->isChecked());
    // Both checks are clear after this click, so the two do not behave like radio buttons, where
    // one would stay on.
    dialog.PresentThisCheck()->click();
    EXPECT_FALSE(dialog.PresentSubfoldersCheck()->isChecked()) << "unchecking leaves the other alone";
}

// --- Folder select -------------------------------------------------------------------------

// A job's folders by parent (the root is the empty id), with their names.
struct FakeFolders {
    // A folder without an entry here has no children. Each id that appears as a child needs a name
    // in names, as the lookup there throws for a missing one.
    std::map<CObjectID, std::vector<CObjectID>> children;
    std::map<CObjectID, QString> names;

    FolderTree Tree() const
    {
        // Both functions hold this pointer, so the FakeFolders object must outlive the tree and
        // any dialog using it. The tests keep it in a local declared before the dialog, which is
        // destroyed after it.
        return FolderTree{[this](const CObjectID& parent) {
                              const auto found = children.find(parent);
                              return found == children.end() ? std::vector<CObjectID>() : found->second;
                          },
                          [this](const CObjectID& folder) { return names.at(folder); }};
    }
};

// Siblings are given out of name order, and F1 and F3 share a name, so a list keyed by name would
// lose one. F4 is Room B and F5 is Room A, so sorting by id would give a different order than
// sorting by name.
FakeFolders School()
{
    FakeFolders folders;
    folders.children[CObjectID()] = {CObjectID(QStringLiteral("F3")), CObjectID(QStringLiteral("F1")),
                                     CObjectID(QStringLiteral("F2"))};
    folders.children[CObjectID(QStringLiteral("F1"))] = {CObjectID(QStringLiteral("F5")),
                                                         CObjectID(QStringLiteral("F4"))};
    folders.names = {{CObjectID(QStringLiteral("F1")), QStringLiteral("Grade 1")},
                     {CObjectID(QStringLiteral("F2")), QStringLiteral("Staff")},
                     {CObjectID(QStringLiteral("F3")), QStringLiteral("Grade 1")},
                     {CObjectID(QStringLiteral("F4")), QStringLiteral("Room B")},
                     {CObjectID(QStringLiteral("F5")), QStringLiteral("Room A")}};
    return folders;
}

// Reads the direct children alone, in the order the tree shows them.
QStringList Texts(const QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int index = 0; index < parent->childCount(); ++index)
        texts << parent->child(index)->text(0);
    return texts;
}

TEST(FolderSelectDlg, SiblingsSortByNameAndFoldersOfOneNameAreAllListed)
{
    const FakeFolders folders = School();
    CFolderSelectDlg dialog(folders.Tree(), CObjectID(QStringLiteral("F4")), nullptr, false);
    const QTreeWidgetItem* root = dialog.Tree()->invisibleRootItem();
    EXPECT_EQ(Texts(root), (QStringList{"Grade 1", "Grade 1", "Staff"}));
    EXPECT_EQ(Texts(dialog.ItemOf(CObjectID(QStringLiteral("F1")))), (QStringList{"Room A", "Room B"}));
    // F4 lies one level down, so the preselection has to reach nested folders too.
    EXPECT_EQ(dialog.Tree()->currentItem(), dialog.ItemOf(CObjectID(QStringLiteral("F4"))));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.GetFolderId(), CObjectID(QStringLiteral("F4")));
}

TEST(FolderSelectDlg, AnUnknownFolderLeavesNothingSelectedAndOkDisabled)
{
    const FakeFolders folders = School();
    CFolderSelectDlg dialog(folders.Tree(), CObjectID(QStringLiteral("gone")), nullptr, true);
    // Even with "[none]" on offer, a folder that no longer exists does not fall back to it; the
    // user has to choose.
    EXPECT_TRUE(dialog.Tree()->selectedItems().isEmpty());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    // Called directly, past the disabled button, to show that accept itself refuses while nothing
    // is selected.
    dialog.accept();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    dialog.Tree()->setCurrentItem(dialog.ItemOf(CObjectID(QStringLiteral("F2"))));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
}

TEST(FolderSelectDlg, NoneGivesAnEmptyFolderId)
{
    const FakeFolders folders = School();
    CFolderSelectDlg dialog(folders.Tree(), CObjectID(QStringLiteral("F2")), nullptr, true);
    // The last constructor argument adds this item, which is filed under the empty id. That is the
    // same id the folder tree uses for its root.
    QTreeWidgetItem* none = dialog.ItemOf(CObjectID());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(0), QStringLiteral("[none]"));
    EXPECT_TRUE(none->icon(0).isNull());
    EXPECT_FALSE(dialog.ItemOf(CObjectID(QStringLiteral("F2")))->icon(0).isNull());
    dialog.Tree()->setCurrentItem(none);
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(dialog.GetFolderId().isEmpty());
}

TEST(FolderSelectDlg, ADoubleClickActsAsOk)
{
    const FakeFolders folders = School();
    CFolderSelectDlg dialog(folders.Tree(), CObjectID(), nullptr, false);
    QTreeWidgetItem* staff = dialog.ItemOf(CObjectID(QStringLiteral("F2")));
    dialog.Tree()->setCurrentItem(staff);
    // Emitting the signal tests the dialog's reaction without depending on where the row is drawn.
    // The item is made current first, as a real double click would do.
    emit dialog.Tree()->itemDoubleClicked(staff, 0);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.GetFolderId(), CObjectID(QStringLiteral("F2")));
}

} // namespace
