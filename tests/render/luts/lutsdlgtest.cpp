// The look-up-table editor dialog: which table it opens on, the button rules, new tables,
// reordering, removing and renaming, curves taken back from the editor, and what OK and
// Cancel leave in the list.
#include "curvedrag.h"

#include "render/luts/lutsdlg.h"

#include "support/categorylog.h"
#include "document/images/lutlist.h"
#include "render/luts/lutcurveeditor.h"
#include "render/luts/lutgrid.h"
#include "shell/modalrunner.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using qyvImage::LutObject;

// Adds the curve's index to the ramp so that the four curves differ and a mix-up would show. With
// offset 10, curve 1 holds 139 at level 128, and level 250 would give 261 and is held at 255.
LutObject::Curves RampCurves(int offset)
{
    LutObject::Curves curves{};
    for (std::size_t k = 0; k < 4; ++k)
        for (std::size_t x = 0; x < 256; ++x)
            curves[k][x] = std::uint8_t(std::min<std::size_t>(255, x + std::size_t(offset) + k));
    return curves;
}

// Without a ramp offset the entry's table stays empty, which is how the tests make a table without
// curves.
LutEntry Entry(const char* id, const char* name, std::optional<int> rampOffset)
{
    LutEntry entry;
    entry.id = CObjectID(QString::fromLatin1(id));
    entry.name = QString::fromLatin1(name);
    if (rampOffset)
        entry.SetTableObject(LutObject(RampCurves(*rampOffset)));
    return entry;
}

// Three tables: two with curves, the middle one without.
void FillThree(LutList& list)
{
    list.Replace({Entry("A", "Warm", 10), Entry("B", "Plain", std::nullopt), Entry("C", "Cool", 40)});
}

std::vector<QString> Names(const LutList& list)
{
    std::vector<QString> names;
    for (const LutEntry& entry : list.GetEntries())
        names.push_back(entry.name);
    return names;
}

// Copies the stored bytes, so a snapshot taken before an edit can be compared with the list byte
// for byte afterwards.
std::vector<QByteArray> Tables(const LutList& list)
{
    std::vector<QByteArray> tables;
    for (const LutEntry& entry : list.GetEntries())
        tables.push_back(entry.table);
    return tables;
}

// Rows count from 1 here, as row 0 is the heading. A failed assertion leaves this helper but not
// the calling test. The click goes to the viewport, because the cell's rectangle is used in its
// coordinates.
void ClickRow(CLUTsDlg& dialog, int row)
{
    QRect cell;
    ASSERT_TRUE(dialog.Grid()->GetCellRect(row, CLutGrid::kNameColumn, &cell));
    QTest::mouseClick(dialog.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Lifts the middle of the editor's common curve by dragging a new point there.
void LiftCommonCurve(CLutCurveEditor& editor)
{
    // On the ramp with offset 10 the common curve holds 138 at level 128, so ending at 220 raises
    // it clearly.
    DragOnCurve(editor, {128, 128}, {128, 220});
}

class LutsDialog : public testing::Test {
protected:
    LutsDialog() { FillThree(list); }

    // The dialog shown, so that the mouse finds its cells.
    std::unique_ptr<CLUTsDlg> Open(const char* initialId, bool outputMode = false)
    {
        auto dialog = std::make_unique<CLUTsDlg>(list, outputMode, CObjectID(QString::fromLatin1(initialId)), nullptr);
        dialog->show();
        return dialog;
    }

    // Belongs to the fixture and so outlives the dialogs the tests open on it.
    LutList list;
};

struct OpeningCase {
    std::string name;
    const char* initialId;
    // Grid row, counted from 1; -1 when no table is to be selected.
    int expectedRow;
};

class LutsDialogOpening : public LutsDialog, public testing::WithParamInterface<OpeningCase> {};

TEST_P(LutsDialogOpening, SelectsTheInitialTableOrNothingUntilARowIsClicked)
{
    const OpeningCase& c = GetParam();
    const auto dialog = Open(c.initialId);
    EXPECT_EQ(dialog->windowTitle(), "Look Up Table (LUT) Editor");
    // Three tables and the heading row.
    ASSERT_EQ(dialog->Grid()->GetRowCount(), 4);
    EXPECT_EQ(dialog->Grid()->GetItemText(0, CLutGrid::kNameColumn), "Description");
    EXPECT_EQ(dialog->Grid()->GetItemText(3, CLutGrid::kNameColumn), "Cool");
    EXPECT_EQ(dialog->Grid()->SelectedRow(), c.expectedRow);
    CLutCurveEditor& editor = *dialog->Editor();
    // With nothing selected the editor must be empty and disabled; a click on the last row then
    // brings the case to the state the checks below share.
    if (c.expectedRow < 0) {
        EXPECT_FALSE(editor.HasTable());
        EXPECT_FALSE(editor.isEnabled());
        ClickRow(*dialog, 3);
        ASSERT_EQ(dialog->Grid()->SelectedRow(), 3);
    }
    EXPECT_TRUE(editor.HasTable());
    EXPECT_TRUE(editor.isEnabled());
    const int shown = dialog->Grid()->SelectedRow();
    // Row 1 is "A" with offset 10 and row 3 is "C" with offset 40. Row 2 has no curves of its own,
    // so no case ends on it.
    EXPECT_EQ(editor.GetTable().GetCurves(), RampCurves(shown == 1 ? 10 : 40));
}

INSTANTIATE_TEST_SUITE_P(Cases, LutsDialogOpening,
                         testing::Values(OpeningCase{"KnownId", "A", 1}, OpeningCase{"LastKnownId", "C", 3},
                                         OpeningCase{"UnknownId", "Z", -1}, OpeningCase{"NoId", "", -1}),
                         [](const testing::TestParamInfo<OpeningCase>& info) { return info.param.name; });

struct ButtonCase {
    std::string name;
    int tables;
    // The row gone to; -1 none.
    int row;
    // Also the expected state of the editor, as both need a selected row.
    bool remove;
    bool up;
    bool down;
};

class LutsDialogButtons : public LutsDialog, public testing::WithParamInterface<ButtonCase> {};

TEST_P(LutsDialogButtons, FollowTheSelectedRow)
{
    const ButtonCase& c = GetParam();
    std::vector<LutEntry> entries = list.GetEntries();
    // Cuts the three prepared tables down to the case's number; a number above three would append
    // blank entries instead.
    entries.resize(std::size_t(c.tables));
    list.Replace(entries);
    const auto dialog = Open("");
    // Rows below 1 are not clicked, and the empty initial id then leaves the dialog without a
    // selection.
    if (c.row > 0)
        ClickRow(*dialog, c.row);
    EXPECT_EQ(dialog->RemoveButton()->isEnabled(), c.remove);
    EXPECT_EQ(dialog->UpButton()->isEnabled(), c.up);
    EXPECT_EQ(dialog->DownButton()->isEnabled(), c.down);
    EXPECT_EQ(dialog->Editor()->isEnabled(), c.remove);
    EXPECT_TRUE(dialog->NewButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, LutsDialogButtons,
                         testing::Values(ButtonCase{"NoRow", 3, -1, false, false, false},
                                         ButtonCase{"FirstRow", 3, 1, true, false, true},
                                         ButtonCase{"MiddleRow", 3, 2, true, true, true},
                                         ButtonCase{"LastRow", 3, 3, true, true, false},
                                         ButtonCase{"OnlyRow", 1, 1, true, false, false},
                                         ButtonCase{"EmptyList", 0, -1, false, false, false}),
                         [](const testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

class LutsDialogNew : public LutsDialog, public testing::WithParamInterface<bool> {};

TEST_P(LutsDialogNew, MakesAGuidIdAndAFreshCurveThatOkKeepsUnedited)
{
    const bool outputMode = GetParam();
    const auto dialog = Open("A", outputMode);
    QTest::mouseClick(dialog->NewButton(), Qt::LeftButton);
    ASSERT_EQ(dialog->Grid()->GetRowCount(), 5);
    // The new table goes to the end: grid row 4, which is index 3 in the list once OK has rebuilt
    // it.
    EXPECT_EQ(dialog->Grid()->SelectedRow(), 4);
    EXPECT_EQ(dialog->Grid()->GetFocusCell().col, CLutGrid::kNameColumn);
    EXPECT_TRUE(dialog->Editor()->HasTable());
    EXPECT_EQ(dialog->Editor()->GetTable().GetMode(), outputMode ? LutObject::kOutputMode : LutObject::kInputMode);
    // Ends the edit directly with the new text, without typing into a cell editor.
    dialog->Grid()->OnEndEditText(4, CLutGrid::kNameColumn, QStringLiteral("Fresh"));
    dialog->accept();

    const CObjectID id = dialog->SelectedId();
    // A GUID has 128 bits, and at 6 bits a character that takes 22 characters without padding.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9+-]{22}$")).match(id).hasMatch()) << id.toStdString();
    ASSERT_EQ(list.GetCount(), 4u);
    const LutEntry made = list.GetAt(3);
    EXPECT_EQ(made.id, id);
    EXPECT_EQ(made.name, "Fresh");
    EXPECT_EQ(made.output, outputMode);
    ASSERT_TRUE(made.HasTable());
    // The new table was not drawn on, yet OK must store its fresh curve rather than leave the
    // entry without a table.
    EXPECT_EQ(made.GetTableObject()->GetCurves(), LutObject().GetCurves());
    // The table left for the new one keeps its curve.
    EXPECT_EQ(list.GetAt(0).GetTableObject()->GetCurves(), RampCurves(10));
}

INSTANTIATE_TEST_SUITE_P(Modes, LutsDialogNew, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Output" : "Input"; });

TEST_F(LutsDialog, OkRebuildsTheListInGridOrderWithTheEditedNames)
{
    const auto dialog = Open("");
    ClickRow(*dialog, 1);
    QTest::mouseClick(dialog->DownButton(), Qt::LeftButton);
    // Moving A down gives B, A, C, and the selection follows the moved table. Row 2 is not the
    // last, so the down button stays enabled.
    EXPECT_EQ(dialog->Grid()->SelectedRow(), 2);
    EXPECT_TRUE(dialog->DownButton()->isEnabled());
    ClickRow(*dialog, 3);
    QTest::mouseClick(dialog->UpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->Grid()->SelectedRow(), 2);
    // B, C, A now; rename A and remove B.
    dialog->Grid()->OnEndEditText(3, CLutGrid::kNameColumn, QStringLiteral("Warmer"));
    ClickRow(*dialog, 1);
    QTest::mouseClick(dialog->RemoveButton(), Qt::LeftButton);
    // Removing a row selects no neighbour. The editor is emptied with it, and OK afterwards
    // reports an empty id.
    EXPECT_EQ(dialog->Grid()->SelectedRow(), -1);
    EXPECT_FALSE(dialog->Editor()->HasTable());
    EXPECT_FALSE(dialog->RemoveButton()->isEnabled());
    dialog->accept();

    EXPECT_TRUE(dialog->SelectedId().isEmpty());
    EXPECT_EQ(Names(list), (std::vector<QString>{"Cool", "Warmer"}));
    EXPECT_EQ(list.GetAt(0).id, "C");
    // The curves travelled with their row through the moves and the renaming.
    EXPECT_EQ(list.GetAt(1).GetTableObject()->GetCurves(), RampCurves(10));
}

struct EndCase {
    std::string name;
    int answer;
};

class LutsDialogEnd : public LutsDialog, public testing::WithParamInterface<EndCase> {};

TEST_P(LutsDialogEnd, CurveEditsReachTheListOnlyThroughOk)
{
    const std::vector<QByteArray> before = Tables(list);
    const int answer = GetParam().answer;
    // Receives the dialog that EditLuts runs and answers in the user's place. It must be in scope
    // before EditLuts is called.
    const ScopedModalRunner runner([answer](QDialog& shown) {
        // A cast to a reference throws if some other dialog turns up, so the test cannot go on
        // with the wrong one.
        auto& dialog = dynamic_cast<CLUTsDlg&>(shown);
        dialog.show();
        // Draw on the first table, then go on to the next with the keyboard: the edit is
        // taken into the row.
        ClickRow(dialog, 1);
        LiftCommonCurve(*dialog.Editor());
        QTest::keyClick(dialog.Grid(), Qt::Key_Down);
        EXPECT_EQ(dialog.Grid()->SelectedRow(), 2);
        // Leaves row 2, which was shown but not drawn on, and so makes the dialog take that row's
        // curve as well.
        QTest::mouseClick(dialog.NewButton(), Qt::LeftButton);
        if (answer == QDialog::Accepted)
            dialog.accept();
        // A dialog that was not accepted still has the result 0, which is QDialog::Rejected; that
        // is how the Cancel case ends.
        return dialog.result();
    });
    const std::optional<CObjectID> chosen = EditLuts(list, false, CObjectID(QStringLiteral("B")), nullptr);
    if (answer == QDialog::Rejected) {
        EXPECT_FALSE(chosen);
        // Rows were drawn on, visited and added before the cancel, so equal bytes show that the
        // dialog works on its own copy until OK.
        EXPECT_EQ(Tables(list), before);
        EXPECT_EQ(Names(list), (std::vector<QString>{"Warm", "Plain", "Cool"}));
        return;
    }
    ASSERT_TRUE(chosen);
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_EQ(*chosen, list.GetAt(3).id);
    const LutObject::Curve common = list.GetAt(0).GetTableObject()->GetCurves()[0];
    // The common curve rose from 138 at this level, while the next curve keeps its ramp: a drag
    // changes the curve in front and no other.
    EXPECT_GT(common[128], RampCurves(10)[0][128]);
    EXPECT_EQ(list.GetAt(0).GetTableObject()->GetCurves()[1], RampCurves(10)[1]);
    // The table without curves was shown, not drawn on: it now holds the fresh curve it showed.
    EXPECT_EQ(list.GetAt(1).GetTableObject()->GetCurves(), LutObject().GetCurves());
    // Row 3 was not selected during the run, so its stored bytes must come back unchanged.
    EXPECT_EQ(list.GetAt(2).table, before[2]);
}

INSTANTIATE_TEST_SUITE_P(Cases, LutsDialogEnd,
                         testing::Values(EndCase{"Ok", QDialog::Accepted}, EndCase{"Cancel", QDialog::Rejected}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(LutsDialog, NoInitialIdSelectsNoTableEvenOneWithoutAnId)
{
    // A plain comparison of ids would match this entry against the empty initial id. An empty id
    // has to mean no choice.
    list.Add(LutEntry{CObjectID(), QStringLiteral("Nameless"), false, QByteArray()});
    const auto dialog = Open("");
    EXPECT_EQ(dialog->Grid()->SelectedRow(), -1);
    EXPECT_FALSE(dialog->Editor()->HasTable());
}

TEST_F(LutsDialog, OkWithNoRowGivesAnEmptyId)
{
    const ScopedModalRunner runner([](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    });
    const std::optional<CObjectID> chosen = EditLuts(list, false, CObjectID(QStringLiteral("Z")), nullptr);
    // OK without a row gives a value holding an empty id, whereas Cancel gives no value at all.
    // Callers have to tell the two apart.
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->isEmpty());
    EXPECT_EQ(Names(list), (std::vector<QString>{"Warm", "Plain", "Cool"}));
}

// Whether the user draws on the table of another kind before leaving its row.
class LutsDialogForeignTable : public LutsDialog, public testing::WithParamInterface<bool> {};

TEST_P(LutsDialogForeignTable, IsKeptUnlessItIsDrawnOver)
{
    const bool drawn = GetParam();
    LutEntry foreign = Entry("F", "Foreign", std::nullopt);
    // Bytes that are not a curve table. The editor has to show something in their place without
    // losing them.
    foreign.table = QByteArray(40, '\x5A');
    list.Replace({foreign, Entry("A", "Warm", 10)});
    // Created before the dialog opens, so that the message about the unreadable table is caught.
    const CategoryLog log("brevanto.documentimages");
    {
        const auto dialog = Open("F");
        EXPECT_TRUE(dialog->Editor()->HasTable());
        if (drawn)
            LiftCommonCurve(*dialog->Editor());
        // Leaving the row is the moment an edit is taken into it, so this click would overwrite
        // the foreign bytes if an undrawn table were written back.
        ClickRow(*dialog, 2);
        dialog->accept();
    }
    EXPECT_FALSE(log.Kept().isEmpty());
    // Unlike an entry with an empty table, which takes the fresh curve merely by being shown, one
    // with foreign bytes keeps them until the user draws.
    if (!drawn) {
        EXPECT_EQ(list.GetAt(0).table, foreign.table);
        return;
    }
    ASSERT_TRUE(list.GetAt(0).GetTableObject());
    // The curve shown in place of the foreign table is the straight one, with 128 at level 128. A
    // higher value can only come from the drag.
    EXPECT_GT(list.GetAt(0).GetTableObject()->GetCurves()[0][128], 128);
}

INSTANTIATE_TEST_SUITE_P(Cases, LutsDialogForeignTable, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "DrawnOver" : "Kept"; });

} // namespace
