// Rows and columns: counts, the new-entry row, insertion, deletion, exchange, sizes, fill
// modes and the notifications that go with them.
#include "shell/controls/gridtestsupport.h"

#include <gtest/gtest.h>

namespace {

using Notice = GridHarness::Notice;
constexpr int Selected = CGridCtrl::CellState::Selected;
constexpr int Focused = CGridCtrl::CellState::Focused;

// A grid that lets tests see its sort keys and stop notifications.
class InspectableGrid : public CGridCtrl {
public:
    using CGridCtrl::SortKeys;
    // True at first, so the notices of setting up the grid are let through until a test clears it.
    bool allowNotify = true;

protected:
    bool AllowNotify(NotifyRecord&, qintptr*) override { return allowNotify; }
};

// Four rows and the new-entry row make five, so the new-entry row has index 4. Inserting at 5
// would pass it and is refused with -1, while an index of -1 means the last place before it: the
// row becomes 4 and the new-entry row moves to 5.
TEST(GridNewEntryRow, StaysLastAndCannotBeDeletedOrPassed)
{
    GridHarness harness(4, 3, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.SetNewEntryRow(true);
    ASSERT_EQ(grid.GetRowCount(true), 5);
    EXPECT_EQ(grid.GetRowCount(false), 4);
    EXPECT_EQ(grid.InsertRow("late", 5), -1);
    EXPECT_FALSE(grid.DeleteRow(4));
    EXPECT_EQ(grid.InsertRow("end", -1), 4);
    EXPECT_EQ(grid.GetItemText(4, 0), "end");
    EXPECT_EQ(grid.GetRowCount(true), 6);
    EXPECT_EQ(grid.GetItemText(5, 0), "");
    // The same index was refused above; now it is the row just inserted, not the new-entry row.
    EXPECT_TRUE(grid.DeleteRow(4));
    grid.SetNewEntryRow(false);
    EXPECT_EQ(grid.GetRowCount(true), 4);
}

// The setting outlives the row: the count with the new-entry row is 0 in an emptied grid, yet
// HasNewEntryRow() stays true. The row comes back once there are rows again, so a count of 2 gives
// 3.
TEST(GridNewEntryRow, SurvivesDeleteAllItems)
{
    GridHarness harness(3, 3, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.SetNewEntryRow(true);
    ASSERT_TRUE(grid.DeleteAllItems());
    EXPECT_EQ(grid.GetRowCount(true), 0);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
    EXPECT_TRUE(grid.HasNewEntryRow());
    ASSERT_TRUE(grid.SetColumnCount(2));
    ASSERT_TRUE(grid.SetRowCount(2));
    EXPECT_EQ(grid.GetRowCount(true), 3);
    // A row inserted into an emptied grid comes before its new-entry row.
    grid.DeleteAllItems();
    EXPECT_EQ(grid.InsertRow("first"), 0);
    EXPECT_EQ(grid.GetRowCount(false), 1);
    EXPECT_EQ(grid.GetRowCount(true), 2);
}

// Two fixed rows need two ordinary rows, so the one row becomes two. The new-entry row can't serve
// as a fixed one and makes the third.
TEST(GridRows, FixedRowsGrowTheGridWhenNeeded)
{
    GridHarness harness(1, 2, 0, 0);
    CGridCtrl& grid = harness.grid();
    grid.SetNewEntryRow(true);
    ASSERT_TRUE(grid.SetFixedRowCount(2));
    EXPECT_EQ(grid.GetRowCount(true), 3);
    EXPECT_EQ(grid.GetFixedRowCount(), 2);
}

// Focus and selection behave differently here: the focus stays at index 2, on the new row, while
// the selection follows its cells from rows 2 and 3 to rows 3 and 4.
TEST(GridRows, InsertingAtTheFocusRowKeepsTheFocusIndexOnTheNewRow)
{
    GridHarness harness(5, 3, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.SetItemText(2, 1, "old");
    grid.SetFocusCell(2, 1);
    grid.SelectCells(CGridCtrl::CellRange(2, 1, 3, 1));
    ASSERT_EQ(grid.InsertRow("new", 2), 2);
    EXPECT_EQ(grid.GetFocusCell(), CGridCtrl::CellId(2, 1));
    EXPECT_TRUE(grid.GetItemState(2, 1) & Focused);
    EXPECT_FALSE(grid.GetItemState(3, 1) & Focused);
    EXPECT_EQ(grid.GetItemText(3, 1), "old");
    EXPECT_FALSE(grid.IsCellSelected(2, 1));
    EXPECT_TRUE(grid.IsCellSelected(3, 1));
    EXPECT_TRUE(grid.IsCellSelected(4, 1));
    EXPECT_TRUE(grid.GetItemState(4, 1) & Selected);
}

// The cells are reported from column 0 on, the fixed column included. The focus moves up from row
// 3 to row 2 with its cell, and of the four selected cells the two in the remaining row stay
// selected.
TEST(GridRows, DeletingTellsTheOwnerAboutTheRowThenEachCell)
{
    GridHarness harness(4, 3, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.SetFocusCell(3, 2);
    grid.SelectCells(CGridCtrl::CellRange(2, 1, 3, 2));
    harness.notices().clear();
    ASSERT_TRUE(grid.DeleteRow(2));
    const std::vector<Notice> expected{
        {CGridCtrl::GN_ROWDELETING, 2, -1, -1, -1},
        {CGridCtrl::GN_CELLDESTROYING, 2, 0, -1, -1},
        {CGridCtrl::GN_CELLDESTROYING, 2, 1, -1, -1},
        {CGridCtrl::GN_CELLDESTROYING, 2, 2, -1, -1},
    };
    EXPECT_EQ(harness.notices(), expected);
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetFocusCell(), CGridCtrl::CellId(2, 2));
    EXPECT_EQ(grid.GetSelectedCount(), 2);
    EXPECT_TRUE(grid.IsCellSelected(2, 1));
    EXPECT_TRUE(grid.GetItemState(2, 1) & Selected);
}

// Going from four rows to two removes rows 2 and 3, each reported as one row code followed by a
// code for each of its two cells.
TEST(GridRows, ShrinkingTellsTheOwnerAboutEveryRemovedRow)
{
    GridHarness harness(4, 2, 1, 1);
    CGridCtrl& grid = harness.grid();
    ASSERT_TRUE(grid.SetRowCount(2));
    EXPECT_EQ(harness.codesAmong({CGridCtrl::GN_ROWDELETING, CGridCtrl::GN_CELLDESTROYING}),
              (std::vector<int>{CGridCtrl::GN_ROWDELETING, CGridCtrl::GN_CELLDESTROYING,
                                CGridCtrl::GN_CELLDESTROYING, CGridCtrl::GN_ROWDELETING,
                                CGridCtrl::GN_CELLDESTROYING, CGridCtrl::GN_CELLDESTROYING}));
    EXPECT_EQ(harness.notices().front().row, 2);
}

// Two headings and the new-entry row make up the three rows left. The focus was on a deleted row,
// so it falls back to the default CellId, meaning no cell.
TEST(GridRows, DeleteNonFixedRowsKeepsHeadingsAndTheNewEntryRow)
{
    GridHarness harness(6, 3, 2, 1);
    CGridCtrl& grid = harness.grid();
    grid.SetNewEntryRow(true);
    grid.SetFocusCell(3, 1);
    ASSERT_TRUE(grid.DeleteNonFixedRows());
    EXPECT_EQ(grid.GetRowCount(true), 3);
    EXPECT_EQ(grid.GetFixedRowCount(), 2);
    EXPECT_EQ(grid.GetFocusCell(), CGridCtrl::CellId());
}

// Row 2 had the default height, so row 1 takes that over while 33 moves to row 2. Focus and
// selection sit on different cells to show that both follow the row.
TEST(GridRows, SwappingMovesCellsDataHeightFocusAndSelection)
{
    GridHarness harness(4, 3, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.SetItemText(1, 1, "a");
    grid.SetItemText(2, 1, "b");
    grid.SetRowData(1, oleauto::Variant(std::int32_t{11}));
    grid.SetRowHeight(1, 33);
    grid.SetFocusCell(1, 2);
    grid.SelectCells(CGridCtrl::CellRange(1, 1, 1, 1));
    grid.SwapRows(1, 2);
    EXPECT_EQ(grid.GetItemText(1, 1), "b");
    EXPECT_EQ(grid.GetItemText(2, 1), "a");
    EXPECT_EQ(grid.GetRowData(2).get().lVal, 11);
    EXPECT_EQ(grid.GetRowHeight(2), 33);
    EXPECT_EQ(grid.GetRowHeight(1), GridHarness::RowHeight);
    EXPECT_EQ(grid.GetFocusCell(), CGridCtrl::CellId(2, 2));
    EXPECT_TRUE(grid.GetItemState(2, 2) & Focused);
    EXPECT_TRUE(grid.IsCellSelected(2, 1));
    EXPECT_FALSE(grid.IsCellSelected(1, 1));
}

// The new-entry row is row 3 here. Its text stays in column 1 although the focus in that row moves
// with the column to 2, so the cell texts and the focus part ways there.
TEST(GridColumns, SwappingMovesCellsAndRecordsButNotTheNewEntryRow)
{
    GridHarness harness(3, 3, 1, 1);
    CGridCtrl& grid = harness.grid();
    grid.SetNewEntryRow(true);
    grid.SetItemText(1, 1, "a");
    grid.SetItemText(1, 2, "b");
    grid.SetItemText(3, 1, "new");
    grid.SetColumnWidth(1, 70);
    grid.SetColumnValue(1, CGridCtrl::ColumnFlags::NaturalOrder);
    grid.SetFocusCell(3, 1);
    grid.SwapColumns(1, 2);
    EXPECT_EQ(grid.GetItemText(1, 1), "b");
    EXPECT_EQ(grid.GetItemText(1, 2), "a");
    EXPECT_EQ(grid.GetItemText(3, 1), "new");
    EXPECT_EQ(grid.GetColumnWidth(2), 70);
    EXPECT_EQ(grid.GetColumnValue(2), CGridCtrl::ColumnFlags::NaturalOrder);
    EXPECT_EQ(grid.GetFocusCell(), CGridCtrl::CellId(3, 2));
    EXPECT_TRUE(grid.GetItemState(3, 2) & Focused);
    EXPECT_FALSE(grid.GetItemState(3, 1) & Focused);
}

// Three columns leave the indexes 0 to 2, so the keys on 3 and 4 go and the one on 1 stays. Losing
// fill column 4 also sets FillMode back to 0.
TEST(GridColumns, ShrinkingDropsSortKeysAndAFillColumnBeyondTheCount)
{
    // The reference is taken before the pointer is moved into the harness, which then owns the
    // grid; it stays valid as long as the harness lives.
    auto owned = std::make_unique<InspectableGrid>();
    InspectableGrid& grid = *owned;
    GridHarness harness(std::move(owned));
    harness.Build(3, 5, 1, 1, QSize(400, 300));
    grid.SortKeys() = {{3, true}, {1, false}, {4, true}};
    ASSERT_TRUE(grid.SetFillColumn(4));
    ASSERT_TRUE(grid.SetColumnCount(3));
    ASSERT_EQ(grid.SortKeys().size(), 1u);
    EXPECT_EQ(grid.SortKeys().front().column, 1);
    EXPECT_EQ(grid.FillMode, 0);
}

// The valid indexes are 0 to 2; a getter answers -1 for others. A width of 0 is allowed and counts
// as nothing, which leaves two columns of the default width.
TEST(GridColumns, SizesRefuseBadIndexesAndNegativeSizes)
{
    GridHarness harness(3, 3, 1, 1);
    CGridCtrl& grid = harness.grid();
    EXPECT_FALSE(grid.SetColumnWidth(3, 10));
    EXPECT_FALSE(grid.SetColumnWidth(1, -1));
    EXPECT_FALSE(grid.SetRowHeight(-1, 10));
    EXPECT_EQ(grid.GetColumnWidth(3), -1);
    EXPECT_EQ(grid.GetRowHeight(3), -1);
    EXPECT_TRUE(grid.SetColumnWidth(1, 0));
    EXPECT_EQ(grid.GetVirtualWidth(), 2 * GridHarness::ColumnWidth);
    EXPECT_EQ(grid.GetFixedRowHeight(), GridHarness::RowHeight);
}

TEST(GridFill, ScaledColumnsShareTheWidthInProportion)
{
    // 40 pixels of fixed column, 301 left for the three others.
    GridHarness harness(3, 4, 1, 1, QSize(341, 200));
    CGridCtrl& grid = harness.grid();
    grid.SetColumnWidth(0, 40);
    for (int column = 1; column < 4; ++column)
        grid.SetColumnWidth(column, 100);
    // Three equal shares of 301 would be 100 each with one pixel over, and the last column takes
    // it so that no gap remains.
    ASSERT_TRUE(grid.SetScaleColumns());
    EXPECT_EQ(grid.GetColumnWidth(1), 100);
    EXPECT_EQ(grid.GetColumnWidth(2), 100);
    EXPECT_EQ(grid.GetColumnWidth(3), 101);
    // Widening the window keeps the proportions of the widths remembered.
    grid.SetColumnWidth(1, 200);
    grid.SetColumnWidth(3, 100);
    // Called again so that the new widths become the proportions. At 440 wide, 400 pixels remain
    // beside the fixed column, and 200 to 100 to 100 divides them exactly.
    grid.SetScaleColumns();
    grid.resize(440, 200);
    EXPECT_EQ(grid.GetColumnWidth(1), 200);
    EXPECT_EQ(grid.GetColumnWidth(2), 100);
    EXPECT_EQ(grid.GetColumnWidth(3), 100);
}

TEST(GridFill, OneColumnTakesTheWidthLeft)
{
    GridHarness harness(3, 4, 1, 1, QSize(300, 200));
    CGridCtrl& grid = harness.grid();
    ASSERT_TRUE(grid.SetFillColumn(2));
    EXPECT_EQ(grid.GetColumnWidth(2), 300 - 3 * GridHarness::ColumnWidth);
    // Without an argument the last column fills. Column 2 keeps the 150 it had, so column 3 gets
    // 300 - 250 = 50, and at a width of 400 it gets 150. The refused index 4 changes nothing.
    ASSERT_TRUE(grid.SetFillColumn());
    EXPECT_EQ(grid.FillColumn, 3);
    EXPECT_FALSE(grid.SetFillColumn(4));
    EXPECT_EQ(grid.GetColumnWidth(3), 50);
    grid.resize(400, 200);
    EXPECT_EQ(grid.GetColumnWidth(3), 150);
    // Nothing left to fill: the width stays.
    grid.resize(100, 200);
    EXPECT_EQ(grid.GetColumnWidth(3), 150);
}

// Refusing notifications silences the notify log only: the key still reaches the key log, and the
// focus still moves down a row.
TEST(GridNotify, AllowNotifyStopsRecordsButNotKeyNotices)
{
    auto owned = std::make_unique<InspectableGrid>();
    InspectableGrid& grid = *owned;
    GridHarness harness(std::move(owned));
    harness.Build(3, 3, 1, 1, QSize(300, 200));
    grid.SetFocusCell(1, 1);
    grid.allowNotify = false;
    harness.notices().clear();
    harness.Key(Qt::Key_Down);
    EXPECT_TRUE(harness.notices().empty());
    EXPECT_EQ(harness.keys(), std::vector<unsigned>{0x28});
    EXPECT_EQ(grid.GetFocusCell(), CGridCtrl::CellId(2, 1));
}

} // namespace
