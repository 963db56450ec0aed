// The focus and the selection under the keyboard and the mouse, and divider drags.
#include "shell/controls/gridtestsupport.h"
#include "shell/controls/virtualkeys.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CellId = CGridCtrl::CellId;
using CellRange = CGridCtrl::CellRange;
// With nothing scrolled, hidden or resized, row r starts at r * H and column c at c * W; the
// points and sizes below are worked out from that.
constexpr int H = GridHarness::RowHeight;
constexpr int W = GridHarness::ColumnWidth;

struct KeyPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// One run of keys: a click on start, then the keys in order. The focus and the selection are
// compared only after the last key, and the selection is written as first row, first column, last
// row, last column.
struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts there, such as letters and digits.
    const char* name;
    CellId start;
    std::vector<KeyPress> keys;
    CellId focus;
    CellRange selection;
};

// Five rows and four columns below and right of one heading row and column.
class KeyMoves : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMoves, MoveTheFocusAndTheSelection)
{
    GridHarness harness(6, 5, 1, 1, QSize(400, 300));
    const KeyCase& c = GetParam();
    // The click sets the focus, the selection and the anchor in one go, so that the Shift cases
    // extend from start.
    harness.Click(harness.CentreOf(c.start.row, c.start.col));
    for (const KeyPress& press : c.keys)
        harness.Key(press.key, press.modifiers);
    EXPECT_EQ(harness.grid().GetFocusCell(), c.focus);
    EXPECT_EQ(harness.grid().GetSelectedCellRange(), c.selection);
}

constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Ctrl = Qt::ControlModifier;

// Home and End move within the row, and with Ctrl within the column: Ctrl+Home goes from (4, 3) to
// (1, 3). Qt reports Shift+Tab as Key_Backtab, hence that key in the table. In TabMovesTheAnchor,
// Shift+Down reaches (2, 1), Tab goes on to (2, 2) and starts a new selection there, and the last
// Shift+Down extends it to (3, 2), which leaves the block (2, 2) to (3, 2).
INSTANTIATE_TEST_SUITE_P(
    Grid, KeyMoves,
    ::testing::Values(
        KeyCase{"Down", {1, 1}, {{Qt::Key_Down}}, {2, 1}, {2, 1, 2, 1}},
        KeyCase{"UpStopsAboveTheHeadings", {1, 2}, {{Qt::Key_Up}}, {1, 2}, {1, 2, 1, 2}},
        KeyCase{"LeftStopsBeforeTheHeadings", {2, 1}, {{Qt::Key_Left}}, {2, 1}, {2, 1, 2, 1}},
        KeyCase{"DownStopsAtTheLastRow", {5, 1}, {{Qt::Key_Down}}, {5, 1}, {5, 1, 5, 1}},
        KeyCase{"RightThenLeft", {3, 2}, {{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Left}}, {3, 3}, {3, 3, 3, 3}},
        KeyCase{"Home", {3, 3}, {{Qt::Key_Home}}, {3, 1}, {3, 1, 3, 1}},
        KeyCase{"End", {3, 2}, {{Qt::Key_End}}, {3, 4}, {3, 4, 3, 4}},
        KeyCase{"CtrlHome", {4, 3}, {{Qt::Key_Home, Ctrl}}, {1, 3}, {1, 3, 1, 3}},
        KeyCase{"CtrlEnd", {2, 3}, {{Qt::Key_End, Ctrl}}, {5, 3}, {5, 3, 5, 3}},
        KeyCase{"TabNextColumn", {2, 2}, {{Qt::Key_Tab}}, {2, 3}, {2, 3, 2, 3}},
        KeyCase{"TabWrapsToTheNextRow", {2, 4}, {{Qt::Key_Tab}}, {3, 1}, {3, 1, 3, 1}},
        KeyCase{"TabAtTheLastCellStays", {5, 4}, {{Qt::Key_Tab}}, {5, 4}, {5, 4, 5, 4}},
        KeyCase{"ShiftTabWrapsBack", {3, 1}, {{Qt::Key_Backtab, Shift}}, {2, 4}, {2, 4, 2, 4}},
        KeyCase{"ShiftTabAtTheFirstCellStays", {1, 1}, {{Qt::Key_Backtab, Shift}}, {1, 1}, {1, 1, 1, 1}},
        KeyCase{"ShiftDownExtends", {1, 2}, {{Qt::Key_Down, Shift}, {Qt::Key_Down, Shift}}, {3, 2}, {1, 2, 3, 2}},
        KeyCase{"ShiftRightThenDownExtendsABlock", {2, 1}, {{Qt::Key_Right, Shift}, {Qt::Key_Down, Shift}},
                {3, 2}, {2, 1, 3, 2}},
        KeyCase{"TabMovesTheAnchor", {1, 1}, {{Qt::Key_Down, Shift}, {Qt::Key_Tab}, {Qt::Key_Down, Shift}},
                {3, 2}, {2, 2, 3, 2}},
        KeyCase{"CtrlZMovesNothing", {2, 2}, {{Qt::Key_Z, Ctrl}}, {2, 2}, {2, 2, 2, 2}},
        KeyCase{"CtrlASelectsAll", {2, 2}, {{Qt::Key_A, Ctrl}}, {2, 2}, {1, 1, 5, 4}},
        KeyCase{"F2MovesNothing", {2, 2}, {{Qt::Key_F2}}, {2, 2}, {2, 2, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows 3 and 5 and column 1 are hidden, which makes row 4 the last row and column 2 the first
// column that can take the focus. Ctrl+End therefore stays in row 4, Left and Home stay in column
// 2, and Shift+Tab from (4, 2) wraps to the end of row 2.
TEST(GridKeys, HiddenRowsAndColumnsAreJumpedOver)
{
    GridHarness harness(6, 5, 1, 1, QSize(400, 300));
    CGridCtrl& grid = harness.grid();
    grid.SetRowHeight(3, 0);
    grid.SetRowHeight(5, 0);
    grid.SetColumnWidth(1, 0);
    grid.SetFocusCell(2, 2);
    harness.Key(Qt::Key_Down);
    EXPECT_EQ(grid.GetFocusCell(), CellId(4, 2));
    harness.Key(Qt::Key_Up);
    EXPECT_EQ(grid.GetFocusCell(), CellId(2, 2));
    harness.Key(Qt::Key_End, Ctrl);
    EXPECT_EQ(grid.GetFocusCell(), CellId(4, 2));
    harness.Key(Qt::Key_Left);
    EXPECT_EQ(grid.GetFocusCell(), CellId(4, 2));
    harness.Key(Qt::Key_Home);
    EXPECT_EQ(grid.GetFocusCell(), CellId(4, 2));
    harness.Key(Qt::Key_Backtab, Shift);
    EXPECT_EQ(grid.GetFocusCell(), CellId(2, 4));
}

// The harness builds rows 0 to 2, so (2, 2) is the last cell and Tab would stay there. The new
// entry row adds row 3 for Tab to wrap into.
TEST(GridKeys, TabMovesIntoTheNewEntryRow)
{
    GridHarness harness(3, 3, 1, 1, QSize(400, 300));
    CGridCtrl& grid = harness.grid();
    grid.SetNewEntryRow(true);
    grid.SetFocusCell(2, 2);
    harness.Key(Qt::Key_Tab);
    EXPECT_EQ(grid.GetFocusCell(), CellId(3, 1));
}

TEST(GridKeys, PageDownMovesAsFarAsTheTopRowAndScrolls)
{
    GridHarness harness(101, 3, 1, 1, QSize(300, H + 10 * H));
    CGridCtrl& grid = harness.grid();
    grid.SetFocusCell(3, 1);
    harness.Key(Qt::Key_PageDown);
    // The focus moves by as many rows as the top row does: the top goes from 1 to 11, so the focus
    // goes from 3 to 13.
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 11);
    EXPECT_EQ(grid.GetFocusCell(), CellId(13, 1));
    EXPECT_TRUE(grid.IsCellVisible(13, 1));
    harness.Key(Qt::Key_PageUp);
    EXPECT_EQ(grid.GetFocusCell(), CellId(3, 1));
    // The cells are already at the top, so this page up cannot take the focus ten rows back and
    // stops at the first row below the heading.
    harness.Key(Qt::Key_PageUp);
    EXPECT_EQ(grid.GetFocusCell(), CellId(1, 1));
    harness.Key(Qt::Key_End, Ctrl);
    EXPECT_EQ(grid.GetFocusCell(), CellId(100, 1));
    EXPECT_TRUE(grid.IsCellVisible(100, 1));
}

TEST(GridKeys, EveryKeyIsToldToTheOwnerFirst)
{
    GridHarness harness(3, 3, 1, 1);
    harness.Key(Qt::Key_Down);
    // Moving the focus from code adds nothing to the recorded keys. The keypad modifier below is
    // what turns the plus key into VK_ADD.
    harness.grid().SetFocusCell(1, 1);
    harness.Key(Qt::Key_Z, Ctrl);
    harness.Key(Qt::Key_Plus, Ctrl | Qt::KeypadModifier);
    // The Ctrl key going down is a key of its own.
    EXPECT_EQ(harness.keys(), (std::vector<unsigned>{VK_DOWN, VK_CONTROL, 'Z', VK_CONTROL, VK_ADD}));
}

TEST(GridRowMode, ArrowsDoNothingWithAWholeRowFocused)
{
    GridHarness harness(6, 4, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.RowMode = true;
    grid.SelectRow(2, false);
    // Column -1 in the focus cell stands for the whole row. Without single selection there is no
    // cell to move from, so the arrow leaves both the focus and the selected row as they are.
    ASSERT_EQ(grid.GetFocusCell(), CellId(2, -1));
    harness.Key(Qt::Key_Down);
    EXPECT_EQ(grid.GetFocusCell(), CellId(2, -1));
    EXPECT_TRUE(grid.IsRowSelected(2));
}

TEST(GridRowMode, SingleSelectionMovesTheSelectedRowWithTheKeys)
{
    GridHarness harness(6, 4, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.RowMode = true;
    grid.SingleSelection = true;
    grid.SelectRow(2, true);
    // Drops the notices that SelectRow caused, so that the codes below and the first notice come
    // from the key press alone.
    harness.notices().clear();
    harness.Key(Qt::Key_Down);
    EXPECT_EQ(grid.GetFocusCell(), CellId(3, -1));
    EXPECT_FALSE(grid.IsRowSelected(2));
    EXPECT_TRUE(grid.IsRowSelected(3));
    EXPECT_EQ(harness.codesAmong({CGridCtrl::GN_ROWSELCHANGING, CGridCtrl::GN_SELCHANGED, CGridCtrl::GN_ROWSELCHANGED}),
              (std::vector<int>{CGridCtrl::GN_ROWSELCHANGING, CGridCtrl::GN_SELCHANGED, CGridCtrl::GN_ROWSELCHANGED}));
    // The first notice names the row that is being left, row 2, and not the one the key moves to.
    EXPECT_EQ(harness.notices().front().extra1, 2);
}

TEST(GridRowMode, ClicksSelectRowsCtrlAddsAndRemovesShiftExtends)
{
    GridHarness harness(8, 4, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.RowMode = true;
    // Collects the selected rows in ascending order. The value -1 both starts the walk and ends
    // it, so an empty selection gives an empty list.
    const auto selectedRows = [&grid] {
        std::vector<int> rows;
        for (int row = grid.GetNextSelectedRow(-1); row != -1; row = grid.GetNextSelectedRow(row))
            rows.push_back(row);
        return rows;
    };
    harness.Click(harness.CentreOf(2, 2));
    EXPECT_EQ(selectedRows(), std::vector<int>{2});
    // The count is of selected cells, and selecting a row in row mode adds none to it; rows have
    // to be asked for through GetNextSelectedRow.
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    harness.Click(harness.CentreOf(4, 1), Ctrl);
    EXPECT_EQ(selectedRows(), (std::vector<int>{2, 4}));
    harness.notices().clear();
    harness.Click(harness.CentreOf(2, 1), Ctrl);
    EXPECT_EQ(selectedRows(), std::vector<int>{4});
    // Removing a row tells of the row change before GN_SELCHANGED, whereas moving the selected row
    // with a key, in the test above, puts GN_SELCHANGED between the two row notices.
    EXPECT_EQ(harness.codesAmong({CGridCtrl::GN_ROWSELCHANGING, CGridCtrl::GN_ROWSELCHANGED, CGridCtrl::GN_SELCHANGED}),
              (std::vector<int>{CGridCtrl::GN_ROWSELCHANGING, CGridCtrl::GN_ROWSELCHANGED, CGridCtrl::GN_SELCHANGED}));
    // A plain click sets the anchor that Shift extends from.
    harness.Click(harness.CentreOf(4, 2));
    harness.Click(harness.CentreOf(6, 1), Shift);
    EXPECT_EQ(selectedRows(), (std::vector<int>{4, 5, 6}));
}

// Ctrl adds the cell and also makes it the new anchor. The Shift click therefore spans (4, 3) to
// (5, 4), two rows by two columns or 4 cells, and drops (2, 2), which Ctrl had kept.
TEST(GridMouse, ClickCtrlClickAndShiftClickInCellMode)
{
    GridHarness harness(8, 5, 1, 1);
    CGridCtrl& grid = harness.grid();
    harness.Click(harness.CentreOf(2, 2));
    EXPECT_EQ(grid.GetFocusCell(), CellId(2, 2));
    EXPECT_EQ(grid.GetSelectedCellRange(), CellRange(2, 2, 2, 2));
    harness.Click(harness.CentreOf(4, 3), Ctrl);
    EXPECT_EQ(grid.GetSelectedCount(), 2);
    EXPECT_TRUE(grid.IsCellSelected(2, 2));
    EXPECT_TRUE(grid.IsCellSelected(4, 3));
    harness.Click(harness.CentreOf(5, 4), Shift);
    EXPECT_EQ(grid.GetSelectedCellRange(), CellRange(4, 3, 5, 4));
    EXPECT_EQ(grid.GetSelectedCount(), 4);
}

// With single selection a Ctrl click acts as a plain one: (4, 3) replaces (2, 2) and the count
// stays at 1.
TEST(GridMouse, SingleSelectionIgnoresCtrl)
{
    GridHarness harness(8, 5, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.SingleSelection = true;
    harness.Click(harness.CentreOf(2, 2));
    harness.Click(harness.CentreOf(4, 3), Ctrl);
    EXPECT_EQ(grid.GetSelectedCount(), 1);
    EXPECT_TRUE(grid.IsCellSelected(4, 3));
}

TEST(GridMouse, ClickingTheFocusCellKeepsTheSelection)
{
    GridHarness harness(8, 5, 1, 1);
    CGridCtrl& grid = harness.grid();
    harness.Click(harness.CentreOf(2, 2));
    harness.Click(harness.CentreOf(4, 3), Shift);
    ASSERT_EQ(grid.GetFocusCell(), CellId(4, 3));
    harness.Press(harness.CentreOf(4, 3));
    // The block covers rows 2 to 4 and columns 2 to 3, so 6 cells. Pressing on the focus cell must
    // not reduce it yet; that is decided when the button is released.
    EXPECT_EQ(grid.GetSelectedCount(), 6);
    // Released on a read-only focus cell, the click selects just that cell.
    grid.SetItemReadOnly(4, 3);
    harness.Release(harness.CentreOf(4, 3));
    EXPECT_EQ(grid.GetSelectedCellRange(), CellRange(4, 3, 4, 3));
}

TEST(GridMouse, HeadingsSelectColumnsRowsOrEverythingButNeverTakeTheFocus)
{
    GridHarness harness(6, 5, 1, 1);
    CGridCtrl& grid = harness.grid();
    harness.Click(harness.CentreOf(0, 2));
    // A default CellId means that no cell has the focus. A row heading differs from the other two
    // kinds: it gives the row with column -1, and the click on the corner clears that again.
    EXPECT_EQ(grid.GetFocusCell(), CellId());
    EXPECT_EQ(grid.GetSelectedCellRange(), CellRange(1, 2, 5, 2));
    harness.Click(harness.CentreOf(3, 0));
    EXPECT_EQ(grid.GetFocusCell(), CellId(3, -1));
    EXPECT_EQ(grid.GetSelectedCellRange(), CellRange(3, 1, 3, 4));
    harness.Click(harness.CentreOf(0, 0));
    EXPECT_EQ(grid.GetFocusCell(), CellId());
    EXPECT_EQ(grid.GetSelectedCellRange(), CellRange(1, 1, 5, 4));
    // Dragging along the headings extends the column selection.
    harness.Press(harness.CentreOf(0, 1));
    // The move has to carry the held button itself, as each simulated event states its own
    // buttons.
    harness.Move(harness.CentreOf(0, 3), Qt::LeftButton);
    harness.Release(harness.CentreOf(0, 3));
    EXPECT_EQ(grid.GetSelectedCellRange(), CellRange(1, 1, 5, 3));
    EXPECT_FALSE(grid.GetItemState(0, 3) & CGridCtrl::CellState::Focused);
}

TEST(GridMouse, HeaderClicksCanBeSwitchedOff)
{
    GridHarness harness(6, 5, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.HeaderClickEnabled = false;
    harness.Click(harness.CentreOf(0, 2));
    EXPECT_EQ(grid.GetSelectedCount(), 0);
}

// The notice comes during the click, the command only later: it is posted to the event queue, so
// the list stays empty until the events are processed. The two -1 values show that a click has no
// second cell to report.
TEST(GridMouse, ClicksAreToldWithTheirCellAndPostACommand)
{
    GridHarness harness(6, 5, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.SetDlgCtrlID(1234);
    std::vector<int> commands;
    QObject::connect(&grid, &CGridCtrl::command, [&commands](int id) { commands.push_back(id); });
    harness.Click(harness.CentreOf(2, 3));
    ASSERT_FALSE(harness.notices().empty());
    EXPECT_EQ(harness.notices().front(), (GridHarness::Notice{NM_CLICK, 2, 3, -1, -1}));
    EXPECT_TRUE(commands.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(commands, std::vector<int>{1234});
}

// Nothing had the focus or was selected before, so a default focus cell and a count of 0 show that
// the click had no effect on either.
TEST(GridMouse, ButtonCellsIgnoreClicks)
{
    GridHarness harness(6, 5, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.SetItemKind(2, 2, CGridCtrl::CellKind::Button);
    harness.Click(harness.CentreOf(2, 2));
    EXPECT_EQ(grid.GetFocusCell(), CellId());
    EXPECT_EQ(grid.GetSelectedCount(), 0);
}

// One drag of a divider: columns picks column 2 or row 2, allowed sets the matching resize flag,
// and expected is the size in pixels after the release.
struct DividerCase {
    const char* name;
    bool columns;
    bool allowed;
    int expected;
};

class DividerDrags : public ::testing::TestWithParam<DividerCase> {};

TEST_P(DividerDrags, ResizeOnlyWhereAllowed)
{
    GridHarness harness(6, 5, 1, 1);
    CGridCtrl& grid = harness.grid();
    const DividerCase& c = GetParam();
    // Only the flag for the dragged direction is ever set, so a case would fail if the grid looked
    // at the other one.
    grid.ColumnResizeAllowed = c.columns && c.allowed;
    grid.RowResizeAllowed = !c.columns && c.allowed;
    // The divider right of column 2 in the heading row, or below row 2 in the heading column.
    const QPoint divider = c.columns ? QPoint(3 * W - 1, H / 2) : QPoint(W / 2, 3 * H - 1);
    // The column drag ends at x = 3 * W + 29. Column 2 starts at 2 * W, which makes its new width
    // W + 29. In the same way the row drag ends at 3 * H + 11 and gives row 2 a height of H + 11.
    const QPoint to = divider + (c.columns ? QPoint(30, 0) : QPoint(0, 12));
    // A move without a button comes first, so the grid has seen the pointer over the divider
    // before the press.
    harness.Move(divider);
    harness.Press(divider);
    harness.Move(to, Qt::LeftButton);
    harness.Release(to);
    EXPECT_EQ(c.columns ? grid.GetColumnWidth(2) : grid.GetRowHeight(2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Grid, DividerDrags,
                         // The new size runs from the column's left edge (row's top) to the
                         // pointer, which started on the last pixel of the old size.
                         ::testing::Values(DividerCase{"Column", true, true, W + 29},
                                           DividerCase{"ColumnNotAllowed", true, false, W},
                                           DividerCase{"Row", false, true, H + 11},
                                           DividerCase{"RowNotAllowed", false, false, H}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridDividers, DraggingLeftOfTheColumnHidesIt)
{
    GridHarness harness(6, 5, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.ColumnResizeAllowed = true;
    const QPoint divider(3 * W - 1, H / 2);
    harness.Move(divider);
    harness.Press(divider);
    // Column 2 starts at 2 * W and the pointer ends at W, so the width would come out as -W. It
    // stops at 0, which is the same as hiding the column.
    harness.Move(QPoint(W, H / 2), Qt::LeftButton);
    harness.Release(QPoint(W, H / 2));
    EXPECT_EQ(grid.GetColumnWidth(2), 0);
}

TEST(GridDividers, DoubleClickingTheDividerOfAHiddenColumnSizesIt)
{
    GridHarness harness(6, 4, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.ColumnResizeAllowed = true;
    grid.SetItemText(2, 3, "a rather long text");
    grid.SetColumnWidth(3, 0);
    // The hidden column 3 has its divider in the same place as that of column 2. A point just past
    // 3 * W belongs to the hidden column, so the double click sizes column 3 and leaves column 2
    // at W.
    const QPoint divider(3 * W + 1, H / 2);
    harness.Move(divider);
    harness.DoubleClick(divider);
    // The only text in the column decides its width: the extent of that cell plus 2 pixels.
    EXPECT_EQ(grid.GetColumnWidth(3), grid.GetCellExtent(2, 3).width() + 2);
    EXPECT_EQ(grid.GetColumnWidth(2), W);
}

} // namespace

namespace {

TEST(GridFocus, TheOwnerHearsOfTheFocusLeavingAndArriving)
{
    GridHarness harness(6, 5, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.SetFocusCell(1, 1);
    harness.notices().clear();
    EXPECT_EQ(grid.SetFocusCell(2, 3), CellId(1, 1));
    // Each notice is about one cell and carries the other in its last two values. The changing
    // notice is about the old cell (1, 1) with the new one attached; the changed notice has them
    // the other way round.
    const std::vector<GridHarness::Notice> expected{{CGridCtrl::GN_FOCUSCHANGING, 1, 1, 2, 3},
                                                    {CGridCtrl::GN_FOCUSCHANGED, 2, 3, 1, 1}};
    EXPECT_EQ(harness.notices(), expected);
    EXPECT_FALSE(grid.GetItemState(1, 1) & CGridCtrl::CellState::Focused);
    EXPECT_TRUE(grid.GetItemState(2, 3) & CGridCtrl::CellState::Focused);
}

// Exposes the auto-scroll step, which a timer drives while the button is held.
class AutoScrollGrid : public CGridCtrl {
public:
    using CGridCtrl::OnAutoScroll;
};

TEST(GridMouse, HoldingTheButtonBelowTheCellsScrollsOnByARow)
{
    auto owned = std::make_unique<AutoScrollGrid>();
    // Taken before the pointer is moved into the harness, because owned is null afterwards. The
    // grid itself stays where it is, so the reference holds as long as the harness does.
    AutoScrollGrid& grid = *owned;
    GridHarness harness(std::move(owned));
    harness.Build(40, 4, 1, 1, QSize(300, H + 10 * H));
    // Rows 1 to 10 fill the window, so row 10 is the last one shown.
    harness.Press(harness.CentreOf(10, 1));
    // Calls the step directly instead of waiting for the timer. The point is 15 pixels below the
    // window, so one step moves the focus to row 11 and the top row from 1 to 2.
    grid.OnAutoScroll(QPoint(60, H + 10 * H + 15));
    EXPECT_EQ(grid.GetFocusCell(), CellId(11, 1));
    EXPECT_TRUE(grid.IsCellVisible(11, 1));
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 2);
    harness.Release(QPoint(60, H + 10 * H + 15));
}

} // namespace
