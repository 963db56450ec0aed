// Where cells are and how the grid scrolls.
#include "shell/controls/gridtestsupport.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using CellId = CGridCtrl::CellId;
constexpr int H = GridHarness::RowHeight;
constexpr int W = GridHarness::ColumnWidth;

// Cells adjoin without gaps, so column 3 starts at 3 * W, after the fixed column and columns 1 and
// 2. QRect::right() is the last pixel inside, hence the - 1.
TEST(GridGeometry, CellRectanglesFollowFixedAndScrolledCells)
{
    GridHarness harness(50, 10, 1, 1, QSize(300, 200));
    CGridCtrl& grid = harness.grid();
    QRect rect;
    ASSERT_TRUE(grid.GetCellRect(2, 3, &rect));
    EXPECT_EQ(rect, QRect(3 * W, 2 * H, W, H));
    EXPECT_EQ(rect.right(), 3 * W + W - 1);

    grid.OnVScroll(CGridCtrl::SB_LINEDOWN);
    grid.OnHScroll(CGridCtrl::SB_LINERIGHT);
    // One line each way scrolls off row 1 and column 1. Row 2 then lies right under the headings
    // at y = H, and column 3 moves left to 2 * W, while fixed cells keep their other coordinate at
    // 0.
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), CellId(2, 2));
    // Scrolled off: no rectangle. Fixed cells stay where they are.
    EXPECT_FALSE(grid.GetCellRect(1, 3, &rect));
    ASSERT_TRUE(grid.GetCellRect(2, 0, &rect));
    EXPECT_EQ(rect.topLeft(), QPoint(0, H));
    ASSERT_TRUE(grid.GetCellRect(0, 3, &rect));
    EXPECT_EQ(rect.topLeft(), QPoint(2 * W, 0));
}

// A height of 0 hides a row, and the next shown row takes its place: row 2 now starts at y = H, so
// H + 2 hits it and H - 1 is still the heading.
TEST(GridGeometry, HiddenRowsAreSkippedEverywhere)
{
    GridHarness harness(50, 4, 1, 1, QSize(300, 200));
    CGridCtrl& grid = harness.grid();
    grid.SetRowHeight(1, 0);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 2);
    EXPECT_EQ(grid.GetCellFromPoint(QPoint(W + 5, H + 2)), CellId(2, 1));
    EXPECT_EQ(grid.GetCellFromPoint(QPoint(W + 5, H - 1)), CellId(0, 1));
    EXPECT_EQ(grid.GetCellFromPoint(QPoint(W + 5, H + 2), false), CellId(2, 1));
    // With false the fixed cells are left out of the search: x = 5 lies in the heading column and
    // gives column -1, while the row is still found.
    EXPECT_EQ(grid.GetCellFromPoint(QPoint(5, H + 2), false), CellId(2, -1));
}

// Each coordinate fails on its own with -1, so a point can have a row without a column. With
// column 2 hidden the cells end at 2 * W: one pixel further still finds the hidden column, ten
// pixels further finds nothing.
TEST(GridGeometry, HitTestsBeyondTheCellsFindNothing)
{
    GridHarness harness(3, 3, 1, 1, QSize(300, 200));
    CGridCtrl& grid = harness.grid();
    EXPECT_EQ(grid.GetCellFromPoint(QPoint(-1, 5)).col, -1);
    EXPECT_EQ(grid.GetCellFromPoint(QPoint(5, 3 * H + 1)).row, -1);
    EXPECT_EQ(grid.GetCellFromPoint(QPoint(3 * W + 10, 5)).col, -1);
    // Just past a hidden last column, the hidden column is hit, so its divider can be found.
    grid.SetColumnWidth(2, 0);
    EXPECT_EQ(grid.GetCellFromPoint(QPoint(2 * W + 1, 5)).col, 2);
    EXPECT_EQ(grid.GetCellFromPoint(QPoint(2 * W + 10, 5)).col, -1);
}

TEST(GridGeometry, VisibilityAllowsABottomCutOfAFifthOfARow)
{
    // 1 fixed row and 4.5 rows below it.
    GridHarness harness(20, 3, 1, 1, QSize(300, H + 4 * H + H / 2));
    CGridCtrl& grid = harness.grid();
    grid.DefaultRowHeight = H;
    EXPECT_TRUE(grid.IsCellVisible(4, 1));
    // Row 5 has half its height below the edge, more than the fifth allowed, so it does not count
    // as visible. The range in the next check still includes it, because it takes partly shown
    // rows too.
    EXPECT_FALSE(grid.IsCellVisible(5, 1));
    const CGridCtrl::CellRange range = grid.GetVisibleNonFixedCellRange();
    EXPECT_EQ(range, CGridCtrl::CellRange(1, 1, 5, 2));
}

// Rows 1 to 100 scroll and ten of them fit. A page therefore moves the top row from 2 to 12, and
// the bottom is reached with row 91 on top, since rows 91 to 100 fill the window. Further steps at
// either end change nothing.
TEST(GridScroll, LinesPagesAndEnds)
{
    GridHarness harness(101, 3, 1, 1, QSize(300, H + 10 * H));
    CGridCtrl& grid = harness.grid();
    grid.OnVScroll(CGridCtrl::SB_LINEDOWN);
    EXPECT_EQ(grid.GetScrollPos(CGridCtrl::SB_VERT), H);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 2);
    grid.OnVScroll(CGridCtrl::SB_PAGEDOWN);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 12);
    grid.OnVScroll(CGridCtrl::SB_LINEUP);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 11);
    grid.OnVScroll(CGridCtrl::SB_BOTTOM);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 91);
    EXPECT_TRUE(grid.IsCellVisible(100, 1));
    grid.OnVScroll(CGridCtrl::SB_LINEDOWN);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 91);
    grid.OnVScroll(CGridCtrl::SB_TOP);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 1);
    grid.OnVScroll(CGridCtrl::SB_LINEUP);
    EXPECT_EQ(grid.GetScrollPos(CGridCtrl::SB_VERT), 0);
}

TEST(GridScroll, LineUpStepsBackOverHiddenRows)
{
    GridHarness harness(40, 3, 1, 1, QSize(300, H + 10 * H));
    CGridCtrl& grid = harness.grid();
    grid.SetRowHeight(3, 0);
    grid.OnVScroll(CGridCtrl::SB_THUMBTRACK, 3 * H);
    // Rows 1, 2 and 4 make up the 3 * H scrolled away, as row 3 has no height, so row 5 is on top.
    ASSERT_EQ(grid.GetTopLeftNonFixedCell().row, 5);
    grid.OnVScroll(CGridCtrl::SB_LINEUP);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 4);
    grid.OnVScroll(CGridCtrl::SB_LINEUP);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 2);
}

TEST(GridScroll, EnsureVisibleBringsAFarCellIntoView)
{
    GridHarness harness(500, 30, 1, 1, QSize(300, 200));
    CGridCtrl& grid = harness.grid();
    grid.EnsureVisible(400, 25);
    EXPECT_TRUE(grid.IsCellVisible(400, 25));
    QRect rect;
    ASSERT_TRUE(grid.GetCellRect(400, 25, &rect));
    // QRect's bottom and right are inclusive, so 199 and 299 are the last pixels of a 300 by 200
    // area.
    EXPECT_LE(rect.bottom(), 199);
    EXPECT_LE(rect.right(), 299);
    grid.EnsureVisible(3, 2);
    EXPECT_TRUE(grid.IsCellVisible(3, 2));
}

TEST(GridScroll, FixedRowsFillingTheWindowLeaveTheScrollStateAlone)
{
    GridHarness harness(30, 3, 1, 1, QSize(300, 5 * H));
    CGridCtrl& grid = harness.grid();
    grid.OnVScroll(CGridCtrl::SB_LINEDOWN);
    const int position = grid.GetScrollPos(CGridCtrl::SB_VERT);
    // Six fixed rows need more than the five row heights of the window, which leaves no room for
    // scrolled cells. The position reached before must survive the recalculation.
    grid.SetFixedRowCount(6);
    grid.ResetScrollBars();
    EXPECT_EQ(grid.GetScrollPos(CGridCtrl::SB_VERT), position);
}

TEST(GridScroll, TheScrollBarStepsByWholeRows)
{
    GridHarness harness(60, 3, 1, 1, QSize(300, 200));
    CGridCtrl& grid = harness.grid();
    // Row 1 gets a height of its own so that a constant step would show: the first step covers its
    // 45 pixels, the second the H pixels of row 2, and the step back returns to 45.
    grid.SetRowHeight(1, 45);
    grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid.GetScrollPos(CGridCtrl::SB_VERT), 45);
    grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid.GetScrollPos(CGridCtrl::SB_VERT), 45 + H);
    grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(grid.GetScrollPos(CGridCtrl::SB_VERT), 45);
}

} // namespace
