// The workspaces dialog: the checks at OK, what New starts from, moving and removing rows, the
// "use default" checks, and that only OK changes the list.
#include "mainframe/workspacesdlg.h"

#include "document/defaultdetailfields.h"
#include "document/images/aspectratiosdlg.h"
#include "document/workspaces/workspacegrid.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/files/imagepaths.h"
#include "platform/registry/temporarysettings.h"
#include "shell/controls/dialogitem.h"
#include "shell/modalrunner.h"
#include "shell/templatepathsdlg.h"
#include "shell/textlisteditor.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The description follows from the code, so "two" gives "two jobs", which the first test looks
// for.
Workspace Named(const QString& code, std::int32_t flags = Workspace::kAllDefaults)
{
    Workspace workspace;
    workspace.Code = code;
    workspace.Description = code + QStringLiteral(" jobs");
    workspace.Flags = flags;
    return workspace;
}

// Each workspace has one flag, and not the same one, so the checks must change when the current
// row changes.
CWorkspaceList TwoWorkspaces()
{
    CWorkspaceList list;
    list.Add(Named(QStringLiteral("one"), Workspace::kDefaultAspectRatios));
    list.Add(Named(QStringLiteral("two"), Workspace::kJobTemplates));
    return list;
}

// Gives each test a dialog on a list of two workspaces and collects the messages shown. The grid
// holds the edits and the list gets them at OK, so tests compare the two to see what has been
// carried over. Grid row 0 is the header: grid row 2 is list.GetAt(1).
class WorkspacesDlg : public ::testing::Test {
protected:
    WorkspacesDlg()
    {
        // Messages are kept and answered with Ok at once, so a refusal at OK does not wait for a
        // user.
        m_previous = SetMessagePresenter([this](const UserMessage& message) {
            messages.push_back(message.text);
            return QMessageBox::Ok;
        });
    }
    // The presenter's lambda holds this fixture, so the previous one has to be back before the
    // fixture is gone.
    ~WorkspacesDlg() override { SetMessagePresenter(m_previous); }

    CWorkspacesDlg::CTableCtrl& Grid() { return *dialog.Grid(); }
    // The notification follows the move of the focus cell, so that the dialog brings its checks
    // and buttons in line with the new row.
    void GoTo(int row) { Grid().SetFocusCell(row, kWorkspaceCodeColumn); Grid().SendNotify(row, -1, -1, -1, CGridCtrl::GN_ROWSELCHANGED); }
    bool Enabled(CWorkspacesDlg::ControlId id) { return dialog.Button(id)->isEnabled(); }

    // Declared first, so the temporary settings are in place before the dialog is built and are
    // taken down after it.
    TemporarySettingsFolder folder;
    CWorkspaceList list = TwoWorkspaces();
    std::vector<QString> messages;
    // Writes to the list at OK, so the list has to be declared above it and outlive it.
    CWorkspacesDlg dialog{list};

private:
    MessagePresenter m_previous;
};

TEST_F(WorkspacesDlg, ShowsTheWorkspacesAndTheEnabledFlag)
{
    EXPECT_EQ(dialog.windowTitle(), "Workspaces");
    ASSERT_EQ(Grid().GetRowCount(), 3);
    EXPECT_EQ(Grid().GetItemText(0, kWorkspaceCodeColumn), "Code");
    EXPECT_EQ(Grid().GetItemText(1, kWorkspaceCodeColumn), "one");
    EXPECT_EQ(Grid().GetItemText(2, kWorkspaceDescriptionColumn), "two jobs");
    // No row has been chosen yet, so the buttons and checks that act on a workspace are disabled.
    EXPECT_FALSE(dialog.EnableCheck()->isChecked());
    EXPECT_FALSE(Enabled(CWorkspacesDlg::kRemoveId));
    EXPECT_FALSE(dialog.DefaultCheck(CWorkspacesDlg::kAspectRatiosDefaultId)->isEnabled());
    EXPECT_FALSE(Enabled(CWorkspacesDlg::kDetailFieldsSetId));
}

TEST_F(WorkspacesDlg, TheChecksShowTheCurrentWorkspacesFlagsAndGuardTheSetButtons)
{
    // Row 1 has only kDefaultAspectRatios. A ticked default disables its Set button, since the
    // program's values then apply, and the two unticked ones leave theirs enabled.
    GoTo(1);
    EXPECT_TRUE(dialog.DefaultCheck(CWorkspacesDlg::kAspectRatiosDefaultId)->isChecked());
    EXPECT_FALSE(dialog.DefaultCheck(CWorkspacesDlg::kDetailFieldsDefaultId)->isChecked());
    EXPECT_FALSE(dialog.DefaultCheck(CWorkspacesDlg::kTemplatesDefaultId)->isChecked());
    EXPECT_FALSE(Enabled(CWorkspacesDlg::kAspectRatiosSetId));
    EXPECT_TRUE(Enabled(CWorkspacesDlg::kDetailFieldsSetId));
    EXPECT_TRUE(Enabled(CWorkspacesDlg::kTemplatesSetId));

    // A click changes one bit of the row's flags at once and leaves the others: aspect ratios
    // alone, then both, then detail fields alone.
    QTest::mouseClick(dialog.DefaultCheck(CWorkspacesDlg::kDetailFieldsDefaultId), Qt::LeftButton);
    EXPECT_EQ(Grid().WorkspaceAt(1)->Flags, Workspace::kDefaultAspectRatios | Workspace::kDefaultDetailFields);
    EXPECT_FALSE(Enabled(CWorkspacesDlg::kDetailFieldsSetId));
    QTest::mouseClick(dialog.DefaultCheck(CWorkspacesDlg::kAspectRatiosDefaultId), Qt::LeftButton);
    EXPECT_EQ(Grid().WorkspaceAt(1)->Flags, Workspace::kDefaultDetailFields);
    EXPECT_TRUE(Enabled(CWorkspacesDlg::kAspectRatiosSetId));

    GoTo(2);
    // kJobTemplates is the flag behind this check. The detail fields tick made on row 1 must not
    // show here.
    EXPECT_TRUE(dialog.DefaultCheck(CWorkspacesDlg::kTemplatesDefaultId)->isChecked());
    EXPECT_FALSE(dialog.DefaultCheck(CWorkspacesDlg::kDetailFieldsDefaultId)->isChecked());
}

TEST_F(WorkspacesDlg, TheGuidesEditorWorksOnACopyTakenBackOnlyAtOk)
{
    // Row 2 does not use the default aspect ratios, so its Set button is enabled; click() does
    // nothing on a disabled button.
    GoTo(2);
    const auto before = Grid().WorkspaceAt(2)->AspectRatios.Presets.size();
    int answer = QDialog::Rejected;
    // Stands in for the user when the dialog opens an editor. The answer is captured by reference,
    // so the same runner cancels the first time and accepts the second. The cast to a reference
    // throws if another kind of dialog is opened.
    const ScopedModalRunner runner([&answer](QDialog& dialog) {
        auto& editor = dynamic_cast<CAspectRatiosDlg&>(dialog);
        // A preset is added on both runs, so the cancelled run has a change to throw away.
        editor.NewButton()->click();
        if (answer == QDialog::Accepted)
            editor.accept();
        return answer;
    });
    dialog.Button(CWorkspacesDlg::kAspectRatiosSetId)->click();
    EXPECT_EQ(Grid().WorkspaceAt(2)->AspectRatios.Presets.size(), before);
    answer = QDialog::Accepted;
    dialog.Button(CWorkspacesDlg::kAspectRatiosSetId)->click();
    EXPECT_EQ(Grid().WorkspaceAt(2)->AspectRatios.Presets.size(), before + 1);
    // The editor's OK reaches only the grid's workspace. The list keeps its old presets, as the
    // workspaces dialog itself has not been accepted.
    EXPECT_EQ(list.GetAt(1).AspectRatios.Presets.size(), before);
}

TEST_F(WorkspacesDlg, TheFirstRowCannotMoveUpNorTheLastDown)
{
    GoTo(1);
    EXPECT_FALSE(Enabled(CWorkspacesDlg::kUpId));
    EXPECT_TRUE(Enabled(CWorkspacesDlg::kDownId));
    // The two rows change places and the current row goes along with the moved workspace, from 1
    // to 2, so the Up and Down buttons swap their states.
    QTest::mouseClick(dialog.Button(CWorkspacesDlg::kDownId), Qt::LeftButton);
    EXPECT_EQ(Grid().GetItemText(1, kWorkspaceCodeColumn), "two");
    EXPECT_EQ(Grid().GetItemText(2, kWorkspaceCodeColumn), "one");
    EXPECT_EQ(CurrentWorkspaceRow(Grid()), 2);
    EXPECT_TRUE(Enabled(CWorkspacesDlg::kUpId));
    EXPECT_FALSE(Enabled(CWorkspacesDlg::kDownId));

    // OK writes the rows back in the order the grid shows.
    dialog.accept();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0).Code, "two");
    EXPECT_EQ(list.GetAt(1).Code, "one");
}

TEST_F(WorkspacesDlg, TheTemplatesEditorWorksOnACopyTakenBackOnlyAtOk)
{
    // Row 1 has no templates default, so its Set button can be clicked.
    GoTo(1);
    int answer = QDialog::Rejected;
    const ScopedModalRunner runner([&answer](QDialog& dialog) {
        dynamic_cast<CTemplatePathsDlg&>(dialog).Editor().SetTexts({QStringLiteral("/a"), QStringLiteral("/b")});
        return answer;
    });
    dialog.Button(CWorkspacesDlg::kTemplatesSetId)->click();
    EXPECT_TRUE(Grid().WorkspaceAt(1)->Templates.isEmpty());
    answer = QDialog::Accepted;
    dialog.Button(CWorkspacesDlg::kTemplatesSetId)->click();
    // The paths are stored as one text with a tab between them.
    EXPECT_EQ(Grid().WorkspaceAt(1)->Templates, "/a\t/b");
    EXPECT_TRUE(list.GetAt(0).Templates.isEmpty());
}

TEST_F(WorkspacesDlg, NewStartsFromTheProgramsDefaults)
{
    // The test replaces the program's design paths, so they are kept here and put back at the end.
    const QStringList designs = GetImagePaths(ImagePathKind::Designs, kApplicationPaths);
    SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {QStringLiteral("/designs/a"), QStringLiteral("/designs/b")});
    QTest::mouseClick(dialog.Button(CWorkspacesDlg::kNewId), Qt::LeftButton);
    ASSERT_EQ(Grid().GetRowCount(), 4);
    // The new workspace goes in after the last row and becomes current, with the focus on its
    // empty code.
    EXPECT_EQ(CurrentWorkspaceRow(Grid()), 3);
    EXPECT_EQ(Grid().GetFocusCell().col, kWorkspaceCodeColumn);
    const Workspace& made = *Grid().WorkspaceAt(3);
    EXPECT_TRUE(made.Code.isEmpty());
    EXPECT_EQ(made.Flags, 7);
    EXPECT_EQ(made.AspectRatios, GetDefaultAspectRatiosForWorkspace());
    EXPECT_EQ(made.DetailFields.JobFields, GetDefaultDetailFieldSet(2).JobFields);
    EXPECT_EQ(made.DetailFields.ItemFields, GetDefaultDetailFieldSet(2).ItemFields);
    // The program's design paths become the workspace's templates, joined by a tab.
    EXPECT_EQ(made.Templates, "/designs/a\t/designs/b");
    EXPECT_TRUE(dialog.DefaultCheck(CWorkspacesDlg::kTemplatesDefaultId)->isChecked());
    SetImagePaths(ImagePathKind::Designs, kApplicationPaths, designs);
}

TEST_F(WorkspacesDlg, EditedCellsAreTheWorkspacesCodeAndDescription)
{
    // A cell's text goes straight into the workspace behind the row, without waiting for OK.
    Grid().SetItemText(2, kWorkspaceCodeColumn, QStringLiteral("three"));
    Grid().SetItemText(2, kWorkspaceDescriptionColumn, QStringLiteral("third"));
    EXPECT_EQ(Grid().WorkspaceAt(2)->Code, "three");
    dialog.EnableCheck()->setChecked(true);
    // Dialog item 1 is the OK button. Its click carries over the edited cells and the enabled flag
    // together.
    QTest::mouseClick(qobject_cast<QPushButton*>(FindDialogItem(&dialog, 1)), Qt::LeftButton);
    EXPECT_TRUE(list.Enabled);
    // Codes are looked up without regard to case, so "THREE" finds "three".
    ASSERT_TRUE(list.Contains(QStringLiteral("THREE")));
    EXPECT_EQ(list.Find(QStringLiteral("three"))->Description, "third");
    EXPECT_FALSE(list.Contains(QStringLiteral("two")));
}

// The code given to the second row and the message OK must answer with; the name ends up in the
// test's name.
struct RefusalCase {
    const char* name;
    const char* secondCode;
    const char* message;
};

// Takes the parameter through WithParamInterface, because TestWithParam would bring in
// ::testing::Test a second time beside the one from WorkspacesDlg.
class WorkspacesDlgRefusals : public WorkspacesDlg, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WorkspacesDlgRefusals, KeepTheDialogOpenOnTheRowAndTheListAsItWas)
{
    Grid().SetItemText(1, kWorkspaceCodeColumn, QStringLiteral("abc"));
    Grid().SetItemText(2, kWorkspaceCodeColumn, QString::fromLatin1(GetParam().secondCode));
    // The dialog has to be visible beforehand, or isVisible() below could not tell a refusal from
    // a close.
    dialog.show();
    dialog.accept();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QString::fromLatin1(GetParam().message));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The row at fault becomes current and selected. For a duplicate that is the later of the two
    // rows.
    EXPECT_EQ(CurrentWorkspaceRow(Grid()), 2);
    EXPECT_TRUE(Grid().IsRowSelected(2));
    EXPECT_EQ(Grid().GetFocusCell().col, kWorkspaceCodeColumn);
    // Row 1 already reads "abc" in the grid, but a refused OK must carry over nothing, not even a
    // valid row.
    EXPECT_EQ(list.GetAt(0).Code, "one");
}

// "ABC" counts as a duplicate of the first row's "abc", so the comparison ignores case.
INSTANTIATE_TEST_SUITE_P(Codes, WorkspacesDlgRefusals,
                         ::testing::Values(RefusalCase{"Duplicate", "ABC", "Duplicate codes not allowed."},
                                           RefusalCase{"Blank", "", "Blank code not allowed."}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(WorkspacesDlg, NewAndOkWithoutACodeIsRefused)
{
    // New leaves the code empty, so OK straight after it is refused and the list stays at two.
    QTest::mouseClick(dialog.Button(CWorkspacesDlg::kNewId), Qt::LeftButton);
    dialog.accept();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Blank code not allowed.");
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(WorkspacesDlg, RemoveAndCancelLeaveTheList)
{
    GoTo(1);
    QTest::mouseClick(dialog.Button(CWorkspacesDlg::kRemoveId), Qt::LeftButton);
    EXPECT_EQ(Grid().GetRowCount(), 2);
    EXPECT_EQ(Grid().GetItemText(1, kWorkspaceCodeColumn), "two");
    // Removing a row leaves none chosen, so Remove is disabled until another row is made current.
    EXPECT_FALSE(Enabled(CWorkspacesDlg::kRemoveId));
    dialog.reject();
    EXPECT_EQ(list.GetCount(), 2);

    // The grid is not filled again after the cancel and still holds only "two". Removing that row
    // leaves it empty, and OK then takes the list from 2 to 0.
    GoTo(1);
    QTest::mouseClick(dialog.Button(CWorkspacesDlg::kRemoveId), Qt::LeftButton);
    dialog.accept();
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace

// Escape typed in the list closes the dialog as in any other dialog, and so it does in the
// guides editor the list opens; no edit of a cell starts with it.
TEST_F(WorkspacesDlg, EscapeInTheListClosesTheDialogAndTheGuidesEditor)
{
    dialog.show();
    Grid().setFocus();
    GoTo(1);
    // The key goes to the grid, which has the focus, and not to the dialog, so the grid has to let
    // it through.
    QTest::keyClick(&Grid(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(Grid().IsEditorActive());

    AspectRatioSet set;
    CAspectRatiosDlg guides(set, false, nullptr);
    guides.show();
    auto* grid = guides.findChild<CGridCtrl*>();
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(guides.isVisible());
    EXPECT_EQ(guides.result(), QDialog::Rejected);
}
