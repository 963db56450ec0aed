// When editing starts, how the result comes back into the cell, moving on with the key that
// ended the editor, the new-entry row, and the cells that toggle instead of opening.
#include "shell/controls/gridcellvalue.h"
#include "shell/controls/gridedittestsupport.h"
#include "shell/controls/inplaceedit.h"
#include "shell/controls/inplacelist.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using CellId = CGridCtrl::CellId;
using Kind = CGridCtrl::CellKind;
constexpr int BeginEdit = CGridCtrl::GN_BEGINEDIT;
constexpr int EndEdit = CGridCtrl::GN_ENDEDIT;

// Five rows of four editable text cells below one heading row and column, each holding
// "r<row>c<column>", with the focus on (2, 2).
class GridEditing : public ::testing::Test {
protected:
    // With 6 rows and 5 columns including one heading each, the editable cells are rows 1 to 5 and
    // columns 1 to 4. The tests for Tab depend on (5, 4) being the last of them.
    GridEditing()
        : harness(6, 5, 1, 1, QSize(400, 300))
    {
        for (int row = 1; row < 6; ++row)
            for (int column = 1; column < 5; ++column)
                grid().SetItemText(row, column, QStringLiteral("r%1c%2").arg(row).arg(column));
        grid().SetFocusCell(2, 2);
        harness.notices().clear();
    }

    CGridCtrl& grid() { return harness.grid(); }
    // Leaves out other notices, so a test can compare the exact order of begin and end without
    // knowing what else the grid reports.
    std::vector<int> EditCodes() const { return harness.codesAmong({BeginEdit, EndEdit}); }

    GridHarness harness;
};

TEST_F(GridEditing, TypingReplacesTheTextAndEnterStoresIt)
{
    // This key goes to the grid and opens the editor. Later keys have to go to the widget with the
    // focus, which by then is the editor and no longer the grid.
    harness.Key(Qt::Key_7);
    auto* editor = FocusedAs<CInPlaceEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("7"));
    // The typed character must not be selected, or the "5" that follows would replace the "7"
    // instead of giving "75".
    EXPECT_FALSE(editor->hasSelectedText());
    TypeToFocus(QStringLiteral("5"));
    KeyToFocus(Qt::Key_Return);
    Settle();

    EXPECT_EQ(grid().GetItemText(2, 2), QStringLiteral("75"));
    EXPECT_TRUE(grid().IsModified(2, 2));
    EXPECT_EQ(EditCodes(), (std::vector<int>{BeginEdit, EndEdit}));
    // Enter stays on the cell.
    EXPECT_EQ(grid().GetFocusCell(), CellId(2, 2));
    EXPECT_EQ(QApplication::focusWidget(), &grid());
}

TEST_F(GridEditing, EscapeLeavesTheCellAsItWas)
{
    // The key has already replaced the text in the editor by the time Escape arrives. The cell
    // itself is written only when the edit is accepted, so it keeps its text and is not marked as
    // modified.
    harness.Key(Qt::Key_X);
    KeyToFocus(Qt::Key_Escape);
    Settle();
    EXPECT_EQ(grid().GetItemText(2, 2), QStringLiteral("r2c2"));
    EXPECT_FALSE(grid().IsModified(2, 2));
    EXPECT_EQ(grid().GetFocusCell(), CellId(2, 2));
}

TEST_F(GridEditing, NothingOpensOnAReadOnlyCell)
{
    grid().SetItemReadOnly(2, 2);
    harness.Key(Qt::Key_X);
    EXPECT_EQ(QApplication::focusWidget(), &grid());
    // The grid checks for read-only before it announces an edit, so the owner does not even get
    // the begin notice.
    EXPECT_TRUE(EditCodes().empty());
}

TEST_F(GridEditing, ADoubleClickOpensTheEditorWithTheTextSelected)
{
    harness.DoubleClick(harness.CentreOf(3, 1));
    auto* editor = FocusedAs<CInPlaceEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Row(), 3);
    EXPECT_EQ(editor->Column(), 1);
    // Opened this way the editor holds the old text, fully selected, so the next character typed
    // would replace it. Opened by a typed character it starts with that character and no
    // selection.
    EXPECT_EQ(editor->selectedText(), QStringLiteral("r3c1"));
}

TEST_F(GridEditing, AClickOnTheFocusCellOpensTheEditorOnRelease)
{
    // The fixture has already put the focus on (2, 2). On any other cell the first click only
    // moves the focus, as the next test shows.
    harness.Click(harness.CentreOf(2, 2));
    EXPECT_NE(FocusedAs<CInPlaceEdit>(), nullptr);
}

TEST_F(GridEditing, OneClickOpensTheEditorWhenEditOnClickIsSet)
{
    harness.Click(harness.CentreOf(4, 3));
    EXPECT_EQ(FocusedAs<CInPlaceEdit>(), nullptr);
    grid().EditOnClick = true;
    // This cell did not have the focus before the click, so the editor here is due to EditOnClick
    // alone.
    harness.Click(harness.CentreOf(5, 1));
    auto* editor = FocusedAs<CInPlaceEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Row(), 5);
}

TEST_F(GridEditing, AClickElsewhereStoresTheTextAndMovesNothingOn)
{
    harness.Key(Qt::Key_Q);
    // The press ends the editor on (2, 2) and moves the focus to (4, 4). Though that is the focus
    // cell when the button comes up, the release must not open an editor there, because the focus
    // arrived with this same click.
    harness.Press(harness.CentreOf(4, 4));
    harness.Release(harness.CentreOf(4, 4));
    Settle();
    EXPECT_EQ(grid().GetItemText(2, 2), QStringLiteral("q"));
    EXPECT_EQ(grid().GetFocusCell(), CellId(4, 4));
    EXPECT_EQ(FocusedAs<CInPlaceEdit>(), nullptr);
}

// A key that ends the editor on (2, 2), the cells locked beforehand, and the cell that should have
// the focus afterwards.
struct MoveOnCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<CellId> readOnly;
    CellId focus;
    // Whether an editor is open on the focus cell afterwards.
    bool editing;
};

class GridEditingMovesOn : public GridEditing, public ::testing::WithParamInterface<MoveOnCase> {};

TEST_P(GridEditingMovesOn, WithTheKeyThatEndedTheEditor)
{
    const MoveOnCase& c = GetParam();
    for (const CellId& cell : c.readOnly)
        grid().SetItemReadOnly(cell.row, cell.col);
    // Every case starts by typing "a" over the text of (2, 2), so each also shows that the text is
    // stored, whichever key ends the editor.
    harness.Key(Qt::Key_A);
    KeyToFocus(c.key, c.modifiers);
    Settle();
    EXPECT_EQ(grid().GetItemText(2, 2), QStringLiteral("a"));
    EXPECT_EQ(grid().GetFocusCell(), c.focus);
    auto* editor = FocusedAs<CInPlaceEdit>();
    // Compared as a condition instead of asserted, since some cases expect no editor. The checks
    // below run only when there is one.
    EXPECT_EQ(editor != nullptr, c.editing);
    if (editor) {
        EXPECT_EQ(CellId(editor->Row(), editor->Column()), c.focus);
        // Moved on with the key, the next editor starts with its whole text selected.
        EXPECT_EQ(editor->selectedText(), grid().GetItemText(c.focus.row, c.focus.col));
    }
}

// Tab looks for the next editable cell: with (2, 3) and (2, 4) locked it passes the end of the row
// and lands on (3, 1). Down does not search: it goes to the cell below and, if that is locked,
// leaves the focus there with no editor. Ctrl+Enter goes to the first column of the next row, not
// to the cell below. Right leaves the editor because typing opened it.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridEditingMovesOn,
    ::testing::Values(
        MoveOnCase{"Tab", Qt::Key_Tab, Qt::NoModifier, {}, {2, 3}, true},
        MoveOnCase{"TabSkipsReadOnlyCells", Qt::Key_Tab, Qt::NoModifier, {{2, 3}, {2, 4}}, {3, 1}, true},
        MoveOnCase{"ShiftTabGoesBack", Qt::Key_Backtab, Qt::ShiftModifier, {}, {2, 1}, true},
        MoveOnCase{"CtrlEnterStartsTheNextRow", Qt::Key_Return, Qt::ControlModifier, {}, {3, 1}, true},
        MoveOnCase{"RightAfterTyping", Qt::Key_Right, Qt::NoModifier, {}, {2, 3}, true},
        MoveOnCase{"Down", Qt::Key_Down, Qt::NoModifier, {}, {3, 2}, true},
        MoveOnCase{"DownOntoAReadOnlyCellStops", Qt::Key_Down, Qt::NoModifier, {{3, 2}}, {3, 2}, false},
        MoveOnCase{"Enter", Qt::Key_Return, Qt::NoModifier, {}, {2, 2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridEditing, TabStopsOnTheLastCellWhenAllThatFollowAreReadOnly)
{
    grid().SetFocusCell(5, 2);
    grid().SetItemReadOnly(5, 3);
    grid().SetItemReadOnly(5, 4);
    harness.Key(Qt::Key_A);
    KeyToFocus(Qt::Key_Tab);
    Settle();
    // No editable cell follows (5, 2), so the focus stops on the very last cell although it is
    // locked. It does not wrap round to the top, and no editor opens.
    EXPECT_EQ(grid().GetFocusCell(), CellId(5, 4));
    EXPECT_EQ(QApplication::focusWidget(), &grid());
}

TEST_F(GridEditing, TheNewEntryRowGrowsOnlyWhenItIsChanged)
{
    grid().SetNewEntryRow(true);
    // The index of the new-entry row, which GetRowCount() includes in its count.
    const int last = grid().GetRowCount() - 1;
    grid().SetFocusCell(last, 1);

    // F2 opens the editor on the unchanged text, and Enter then stores nothing new. Accepting an
    // edit is thus not enough to add a row; the text has to differ.
    harness.Key(Qt::Key_F2);
    KeyToFocus(Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid().GetRowCount(), last + 1);

    // Starts at a value no row count can have, so the check below also fails if the end notice
    // never comes.
    int rowsAtEndEdit = -1;
    QObject::connect(&grid(), &CGridCtrl::notify, [&](const CGridCtrl::NotifyRecord& record) {
        if (record.hdr.code == EndEdit)
            rowsAtEndEdit = grid().GetRowCount();
    });
    harness.Key(Qt::Key_N);
    KeyToFocus(Qt::Key_Return);
    Settle();
    // The owner hears of the end of the edit while the grid still has its old size; the fresh row
    // is added afterwards. With last at 6, the count is 7 during the notice and 8 after it, while
    // GetRowCount(false), which leaves out the new-entry row, then gives 7.
    EXPECT_EQ(rowsAtEndEdit, last + 1);
    EXPECT_EQ(grid().GetRowCount(), last + 2);
    EXPECT_EQ(grid().GetRowCount(false), last + 1);
    EXPECT_EQ(grid().GetItemText(last, 1), QStringLiteral("n"));
    EXPECT_EQ(grid().GetItemText(last + 1, 1), QString());
}

// The flag covers two things at once: the begin and end notices, and the modified mark. A key
// without effect must leave neither.
struct ToggleCase {
    const char* name;
    int kind;
    oleauto::Variant value;
    Qt::Key key;
    oleauto::Variant expected;
    bool notified;
};

class GridToggles : public GridEditing, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(GridToggles, ChangeTheValueInPlace)
{
    const ToggleCase& c = GetParam();
    grid().SetItemKind(2, 2, c.kind);
    grid().SetItemValue(2, 2, c.value);
    harness.Key(c.key);
    EXPECT_TRUE(SameValue(grid().GetItemValue(2, 2), c.expected));
    const std::vector<int> expected = c.notified ? std::vector<int>{BeginEdit, EndEdit} : std::vector<int>{};
    EXPECT_EQ(EditCodes(), expected);
    EXPECT_EQ(grid().IsModified(2, 2), c.notified);
    // The focus never leaves the grid, because a toggle changes the value without opening an
    // editor.
    EXPECT_EQ(QApplication::focusWidget(), &grid());
}

// A value that cannot be read as a boolean counts as unchecked, so "maybe" turns into true. An
// empty variant means there is no box, hence nothing to toggle. Plus and minus set a direction:
// plus on an open expander changes nothing and is not reported, while space flips either state.
// Other keys leave an expander alone.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridToggles,
    ::testing::Values(
        ToggleCase{"SpaceChecks", Kind::CheckBox, oleauto::Variant(false), Qt::Key_Space, oleauto::Variant(true), true},
        ToggleCase{"F2Unchecks", Kind::CheckBox, oleauto::Variant(true), Qt::Key_F2, oleauto::Variant(false), true},
        ToggleCase{"AnUnreadableValueChecks", Kind::CheckBox, oleauto::Variant(QStringLiteral("maybe")),
                   Qt::Key_Space, oleauto::Variant(true), true},
        ToggleCase{"NoBoxNoToggle", Kind::CheckBox, oleauto::Variant(), Qt::Key_Space, oleauto::Variant(), false},
        ToggleCase{"PlusOnAnOpenExpander", Kind::Expander, oleauto::Variant(true), Qt::Key_Plus,
                   oleauto::Variant(true), false},
        ToggleCase{"MinusClosesAnExpander", Kind::Expander, oleauto::Variant(true), Qt::Key_Minus,
                   oleauto::Variant(false), true},
        ToggleCase{"SpaceFlipsAnExpander", Kind::Expander, oleauto::Variant(false), Qt::Key_Space,
                   oleauto::Variant(true), true},
        ToggleCase{"ALetterLeavesAnExpander", Kind::Expander, oleauto::Variant(false), Qt::Key_K,
                   oleauto::Variant(false), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridEditing, OwnerTextCellsAreLeftToTheOwner)
{
    grid().SetItemKind(2, 2, Kind::OwnerText);
    harness.Key(Qt::Key_Space);
    // The begin notice goes out without an end, as the grid opens no editor of its own for this
    // kind.
    EXPECT_EQ(EditCodes(), std::vector<int>{BeginEdit});
    EXPECT_EQ(QApplication::focusWidget(), &grid());
}

// Each entry pairs the value stored in a cell with the text shown for it. Values start at 1 and
// list positions at 0, so value 2, "Green", is at position 1.
CGridCtrl::ColumnList Colours()
{
    return CGridCtrl::ColumnList(new std::vector<CGridCtrl::ColumnListEntry>{
        {oleauto::Variant(std::int32_t{1}), QStringLiteral("Red")},
        {oleauto::Variant(std::int32_t{2}), QStringLiteral("Green")},
        {oleauto::Variant(std::int32_t{3}), QStringLiteral("Blue")}});
}

TEST_F(GridEditing, AListCellOpensOnlyWithSpaceOrTheMouse)
{
    grid().SetColumnList(2, Colours());
    grid().SetItemKind(2, 2, Kind::List);
    grid().SetItemValue(2, 2, oleauto::Variant(std::int32_t{2}));

    // The letter would match "Green", yet it does not open the list. The begin notice is sent all
    // the same, with no end to follow.
    harness.Key(Qt::Key_G);
    EXPECT_EQ(QApplication::focusWidget(), &grid());
    EXPECT_EQ(EditCodes(), std::vector<int>{BeginEdit});

    harness.Key(Qt::Key_Space);
    auto* list = FocusedAs<CInPlaceList>();
    ASSERT_NE(list, nullptr);
    // The list opens on the entry that matches the cell's value 2. One step down reaches position
    // 2, so Return stores the value 3 and its text "Blue" together.
    EXPECT_EQ(list->GetCurSel(), 1);
    KeyToFocus(Qt::Key_Down);
    KeyToFocus(Qt::Key_Return);
    Settle();
    EXPECT_TRUE(SameValue(grid().GetItemValue(2, 2), oleauto::Variant(std::int32_t{3})));
    EXPECT_EQ(grid().GetItemText(2, 2), QStringLiteral("Blue"));
    EXPECT_TRUE(grid().IsModified(2, 2));
}

TEST_F(GridEditing, CtrlOnATextCellWithAListPicksATextFromIt)
{
    // Only the column gets a list; the cell keeps its text kind. Ctrl is what makes the click open
    // the list instead of the text editor.
    grid().SetColumnList(3, Colours());
    grid().SetFocusCell(2, 3);
    QTest::mousePress(grid().viewport(), Qt::LeftButton, Qt::ControlModifier, harness.CentreOf(2, 3));
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, Qt::ControlModifier, harness.CentreOf(2, 3));
    auto* list = FocusedAs<CInPlaceList>();
    ASSERT_NE(list, nullptr);
    // The text "r2c3" matches no entry, so the list starts without a selection, and the first Down
    // goes to "Red" at position 0.
    EXPECT_EQ(list->InitialRow(), -1);
    KeyToFocus(Qt::Key_Down);
    KeyToFocus(Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid().GetItemText(2, 3), QStringLiteral("Red"));
}

} // namespace
