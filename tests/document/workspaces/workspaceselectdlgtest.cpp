// The workspace selection: what the code box finds, when OK can be pressed and the code each
// way out of the dialog hands back.
#include "document/workspaces/workspace.h"
#include "document/workspaces/workspacegrid.h"
#include "document/workspaces/workspaceselectdlg.h"

#include "shell/controls/gridctrl.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Rows in the grid follow this order, after the heading in row 0: Spring is 1, Fall is 2 and
// Fallback is 3. One code is the beginning of another on purpose, so a search by prefix could not
// pass for a search by whole code.
CWorkspaceList ThreeWorkspaces()
{
    CWorkspaceList list;
    for (const char* code : {"Spring", "Fall", "Fallback"}) {
        Workspace workspace;
        workspace.Code = QString::fromLatin1(code);
        workspace.Description = workspace.Code + QStringLiteral(" pictures");
        list.Add(workspace);
    }
    return list;
}

class WorkspaceSelectDlg : public ::testing::Test {
protected:
    // The order of these three members matters: the dialog is built from the list and the result,
    // so both must be declared before it and outlive it. The result starts with a text that is no
    // code, so a test can tell an untouched result from an emptied one.
    CWorkspaceList list = ThreeWorkspaces();
    QString result = QStringLiteral("unchanged");
    CWorkspaceSelectDlg dialog{list, result};
};

TEST_F(WorkspaceSelectDlg, ShowsEveryWorkspaceUnderItsHeadings)
{
    CGridCtrl& grid = *dialog.Grid();
    EXPECT_EQ(dialog.windowTitle(), "Select Workspace");
    ASSERT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetItemText(0, kWorkspaceCodeColumn), "Code");
    EXPECT_EQ(grid.GetItemText(0, kWorkspaceDescriptionColumn), "Description");
    EXPECT_EQ(grid.GetItemText(2, kWorkspaceCodeColumn), "Fall");
    EXPECT_EQ(grid.GetItemText(3, kWorkspaceDescriptionColumn), "Fallback pictures");
    EXPECT_FALSE(grid.EditingEnabled);
    // Nothing has been typed or clicked yet, so no row is current and there is nothing for OK to
    // hand back.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
}

TEST_F(WorkspaceSelectDlg, TheCodeTakesAFifthOfTheGridAndTheDescriptionTheRest)
{
    dialog.show();
    // Two widths show that the columns follow a resize and are not set just once.
    for (const int width : {400, 700}) {
        dialog.resize(width, 300);
        // Lets pending layout and resize events arrive before the widths are read.
        QCoreApplication::processEvents();
        const CGridCtrl& grid = *dialog.Grid();
        const int client = grid.viewport()->width();
        // The division drops the remainder, which must go to the description: a client width of
        // 398 gives 79 and 319, so that the columns together fill the view exactly.
        EXPECT_EQ(grid.GetColumnWidth(kWorkspaceCodeColumn), client / 5);
        EXPECT_EQ(grid.GetVirtualWidth(), client);
    }
}

struct TypedCase {
    const char* name;
    const char* typed;
    int row; // -1: none
};

class WorkspaceSelectTyping : public WorkspaceSelectDlg, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(WorkspaceSelectTyping, SelectsARowOnlyOnAWholeCodeIgnoringCase)
{
    dialog.show();
    // The keys arrive one at a time, so a case passes through shorter texts. "Springs" goes
    // through "Spring", whose row must be given up again at the last letter.
    QTest::keyClicks(dialog.CodeEdit(), QString::fromLatin1(GetParam().typed));
    const int row = GetParam().row;
    EXPECT_EQ(CurrentWorkspaceRow(*dialog.Grid()), row);
    EXPECT_EQ(dialog.OkButton()->isEnabled(), row >= 0);
    if (row >= 0) {
        EXPECT_TRUE(dialog.Grid()->IsRowSelected(row));
    }
    // Selecting a row must not rewrite what the user types: "fALLBACK" stays as typed even though
    // the row's code is "Fallback".
    EXPECT_EQ(dialog.CodeEdit()->text(), QString::fromLatin1(GetParam().typed));
}

INSTANTIATE_TEST_SUITE_P(Codes, WorkspaceSelectTyping,
                         ::testing::Values(TypedCase{"Exact", "Fall", 2}, TypedCase{"OtherCase", "fALLBACK", 3},
                                           TypedCase{"Prefix", "Spr", -1}, TypedCase{"Longer", "Springs", -1},
                                           TypedCase{"Nothing", "", -1}),
                         [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST_F(WorkspaceSelectDlg, OkHandsBackTheCodeOfTheCurrentRow)
{
    // Typed in lower case, so the "Spring" expected below can come only from the row and not from
    // the box.
    dialog.CodeEdit()->setText(QStringLiteral("spring"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(result, "Spring");
}

TEST_F(WorkspaceSelectDlg, NoWorkspaceHandsBackAnEmptyCode)
{
    // A row is current first, to show that the button hands back an empty code in spite of it. The
    // dialog is accepted here, which tells this way out from a cancel.
    dialog.CodeEdit()->setText(QStringLiteral("Fall"));
    QTest::mouseClick(dialog.NoWorkspaceButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(result.isEmpty());
}

TEST_F(WorkspaceSelectDlg, CancelLeavesTheResult)
{
    // With a row current, rejecting must still not write its code to the result.
    dialog.CodeEdit()->setText(QStringLiteral("Fall"));
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(result, "unchanged");
}

TEST_F(WorkspaceSelectDlg, ChoosingARowInTheGridShowsItsCode)
{
    dialog.show();
    CGridCtrl& grid = *dialog.Grid();
    QRect cell;
    // The click goes to the description column, so the row is chosen by a cell other than the
    // code's own.
    ASSERT_TRUE(grid.GetCellRect(3, kWorkspaceDescriptionColumn, &cell));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(dialog.CodeEdit()->text(), "Fallback");
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(result, "Fallback");
}

} // namespace
