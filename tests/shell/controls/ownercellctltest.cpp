/*
 * Exercises COwnerCellCtl, a grid control whose owner object draws and orders its cells, by
 * calling it directly and reading back its state. RecordingCellOwner notes the calls it gets, so a
 * test typically fills the control, clears those records, acts and compares. Three numbers must be
 * kept apart: a cell's index in the list, its id, which stays with it, and its position on the
 * visible page, which equals the index only while the top index is 0. Redraw ticks and idle passes
 * are made by calling OnCellTimer and OnIdle, so their order does not depend on real time.
 */
#include "shell/controls/ownercellctl.h"

#include "shell/controls/ownerctltestsupport.h"

#include "foundation/errors/myexception.h"

#include <QImage>
#include <QPainter>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace ownerctltest;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

using CellRef = COwnerCellCtl::CellRef;
using CellPos = COwnerCellCtl::CellPos;
using CellKey = COwnerCellCtl::CellKey;

// Reads the keys through index references, so the result also shows the list order.
std::vector<CellKey> KeysOf(const COwnerCellCtl& ctl)
{
    std::vector<CellKey> keys;
    for (int i = 0; i < ctl.GetCount(); ++i)
        keys.push_back(ctl.GetKey(CellRef::ByIndex(i)));
    return keys;
}

// Passes no values, only keys. A failed ASSERT_EQ leaves just this helper, and the calling test
// runs on with the failure recorded.
void Fill(COwnerCellCtl& ctl, std::vector<CellKey> keys)
{
    ASSERT_EQ(ctl.ResetCells(int(keys.size()), keys.data(), nullptr), int(keys.size()));
}

// --- Layout --------------------------------------------------------------------------------

struct LayoutCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only characters
    // GoogleTest accepts there.
    const char* name;
    int width;
    int height;
    int columns;
    int rows;
};

class CellLayout : public testing::TestWithParam<LayoutCase> {};

// Every pixel of the client area belongs to exactly one page position, the rectangles follow
// the integer-division pattern, and a click on any pixel hits that position's cell.
TEST_P(CellLayout, PositionsTileTheClientAreaAndClicksHitThem)
{
    const LayoutCase& c = GetParam();
    RecordingCellOwner owner;
    owner.ownClicks = true;
    COwnerCellCtl ctl(c.columns, c.rows, 0, &owner);
    ctl.resize(c.width, c.height);
    const int n = c.columns * c.rows;
    // One cell for each position, so that with the top index at 0 a position and the index of its
    // cell are the same number.
    Fill(ctl, std::vector<CellKey>(n, 1));

    for (int p = 0; p < n; ++p) {
        const int column = p % c.columns;
        const int row = p / c.columns;
        // QRect built from two points includes both corners, hence the -1. With width 40 and 3
        // columns the edges fall at 0, 13, 26 and 40, giving columns of 13, 13 and 14 pixels; the
        // remainder is spread without gaps.
        const QRect expected(QPoint(c.width * column / c.columns, c.height * row / c.rows),
            QPoint(c.width * (column + 1) / c.columns - 1, c.height * (row + 1) / c.rows - 1));
        EXPECT_EQ(ctl.GetCellRect(p), expected) << "position " << p;
    }
    // Position n lies in row c.rows, whose top is c.height * c.rows / c.rows, exactly the first
    // line below the control.
    EXPECT_EQ(ctl.GetCellRect(n).top(), c.height) << "positions past the page continue below";

    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // Counts the owners instead of stopping at the first match, so overlaps are found as
            // well as gaps.
            int owners = 0;
            int position = -1;
            for (int p = 0; p < n; ++p) {
                if (ctl.GetCellRect(p).contains(x, y)) {
                    ++owners;
                    position = p;
                }
            }
            // Fatal, because without exactly one owner the position compared below would mean
            // nothing.
            ASSERT_EQ(owners, 1) << x << "," << y;
            owner.log.clear();
            ctl.DoLButtonDown(0, QPoint(x, y));
            ASSERT_THAT(owner.log, ElementsAre("down " + std::to_string(position), "click " + std::to_string(position)))
                << x << "," << y;
        }
    }
}

// Two cases have fewer pixels than columns or rows. Width 5 over 7 columns gives the edges 0, 0,
// 1, 2, 2, 3, 4, 5, so columns 0 and 3 are empty and must not claim a pixel.
INSTANTIATE_TEST_SUITE_P(Sizes, CellLayout,
    testing::Values(LayoutCase{"OneCell", 17, 9, 1, 1}, LayoutCase{"ThreeByTwoEven", 30, 20, 3, 2},
        LayoutCase{"ThreeByThreeUneven", 40, 25, 3, 3}, LayoutCase{"NarrowerThanColumns", 5, 12, 7, 2},
        LayoutCase{"LowerThanRows", 23, 3, 2, 5}, LayoutCase{"SingleRow", 61, 7, 8, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The cells measure 100 by 100 here and the list fills positions 0 to 3. Both misses must report
// index -1 together with the rectangle of position 4, the first free one, and not the place that
// was hit.
TEST(CellHitTest, MissesPassTheRectangleAfterTheLastCell)
{
    struct RectOwner : RecordingCellOwner {
        std::vector<std::pair<int, QRect>> hits;
        void OnCellLButtonUp(COwnerCellCtl*, int index, const QRect& cell, unsigned, const QPoint&) override
        {
            hits.emplace_back(index, cell);
        }
    } owner;
    COwnerCellCtl ctl(3, 2, 0, &owner);
    ctl.resize(300, 200);
    Fill(ctl, {1, 2, 3, 4});

    ctl.DoLButtonUp(0, QPoint(250, 150)); // position 5, past the last cell
    ctl.DoLButtonUp(0, QPoint(50, 450));  // below the control, as with the mouse captured

    EXPECT_THAT(owner.hits, ElementsAre(std::pair(-1, ctl.GetCellRect(4)), std::pair(-1, ctl.GetCellRect(4))));
}

// --- Cells ---------------------------------------------------------------------------------

TEST(CellList, InsertingShiftsSelectionAndIdsNeverRepeat)
{
    RecordingCellOwner owner;
    COwnerCellCtl ctl(4, 2, COwnerCellCtl::MultipleSelection, &owner);
    std::vector<CellPos> made;
    for (CellKey key = 10; key < 14; ++key)
        made.push_back(ctl.InsertCell(CellRef::ByIndex(ctl.GetCount()), key, IntValue(0)));
    // The two selected cells have different selection states to follow: the values IsSelected
    // returns are saved and compared after the move, so the test does not fix the numbers
    // themselves.
    ctl.SetSelection(CellRef::ByIndex(0), false);
    ctl.SetCellSelected(CellRef::ByIndex(2), true);
    const int first = ctl.IsSelected(CellRef::ByIndex(0));
    const int second = ctl.IsSelected(CellRef::ByIndex(2));
    // Removes the cell with the highest id so far. A control that derived the next id from the
    // cells still present would hand out 4 again.
    ctl.DeleteCell(CellRef::ById(made[3].id));

    const CellPos inserted = ctl.InsertCell(CellRef::ByIndex(0), 9, IntValue(0));

    // Index 0, id 5: ids 1 to 4 went to the first four cells and the deleted one is not reused.
    EXPECT_EQ(inserted, (CellPos{0, 5}));
    EXPECT_THAT(KeysOf(ctl), ElementsAre(9, 10, 11, 12));
    EXPECT_EQ(ctl.IsSelected(CellRef::ByIndex(1)), first);
    EXPECT_EQ(ctl.IsSelected(CellRef::ByIndex(3)), second);
    EXPECT_EQ(ctl.IsSelected(CellRef::ByIndex(0)), 0);
    EXPECT_EQ(ctl.GetKey(CellRef::ById(made[2].id)), 12u) << "ids follow their cells";
    EXPECT_EQ(owner.log.back(), "inserted 0");
}

TEST(CellList, AFailedInsertionChangesNothingButUsesAnId)
{
    RecordingCellOwner owner;
    COwnerCellCtl ctl(2, 2, 0, &owner);
    Fill(ctl, {1, 2});
    VARIANT broken;
    VariantInit(&broken);
    broken.vt = 0x0FFF; // no type a VARIANT can hold

    EXPECT_THROW(ctl.InsertCell(CellRef::ByIndex(1), 7, broken), CMyException);
    // Written as try and catch because the HRESULT of the exception matters too, which
    // EXPECT_THROW would not give access to.
    try {
        ctl.InsertCell(CellRef::ByIndex(5), 7, IntValue(0));
        ADD_FAILURE() << "a position past the end was accepted";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), E_INVALIDARG);
    }

    EXPECT_THAT(KeysOf(ctl), ElementsAre(1, 2));
    // Ids 1 and 2 went to the filled cells and one more was used up by the two failed calls
    // together, so the next cell gets 4.
    EXPECT_EQ(ctl.InsertCell(CellRef::ByIndex(2), 3, IntValue(0)).id, 4u);
}

TEST(CellList, SortedInsertionAndSortFollowTheOwnersOrder)
{
    RecordingCellOwner owner;
    owner.compareKeys = true;
    COwnerCellCtl ctl(3, 3, COwnerCellCtl::MultipleSelection, &owner);
    for (CellKey key : {50, 10, 30, 40, 20})
        ctl.InsertSorted(key, IntValue(0));
    EXPECT_THAT(KeysOf(ctl), ElementsAre(10, 20, 30, 40, 50));

    Fill(ctl, {7, 3, 9, 1, 8, 2, 6});
    ctl.SetSelection(CellRef::ByIndex(2), false); // key 9
    // Sorting has to carry the selection value along with key 9, which moves from index 2 to index
    // 6.
    const int sequence = ctl.IsSelected(CellRef::ByIndex(2));
    ctl.Sort();

    EXPECT_THAT(KeysOf(ctl), ElementsAre(1, 2, 3, 6, 7, 8, 9));
    EXPECT_EQ(ctl.GetFirstSelected().index, 6);
    EXPECT_EQ(ctl.IsSelected(CellRef::ByIndex(6)), sequence);
}

// Without an owner there is nothing to order by: InsertSorted puts new cells at the end, and Sort
// must keep the existing order.
TEST(CellList, DefaultOrderAppendsAndSortChangesNothing)
{
    COwnerCellCtl ctl(3, 3, 0, nullptr);
    for (CellKey key : {5, 1, 4})
        ctl.InsertSorted(key, IntValue(0));
    ctl.Sort();

    EXPECT_THAT(KeysOf(ctl), ElementsAre(5, 1, 4));
}

TEST(CellList, SortedInsertionReportsFailureAsNoCell)
{
    // Throws from the comparison. The list is filled first so that InsertSorted has cells to
    // compare with; the exception must come back as a default CellPos and leave the count at 2.
    struct ThrowingOwner : RecordingCellOwner {
        int OnCompareCells(COwnerCellCtl*, int, CellKey, int, CellKey) override
        {
            throw std::runtime_error("cannot compare");
        }
    } owner;
    COwnerCellCtl ctl(1, 1, 0, &owner);
    Fill(ctl, {1, 2});

    EXPECT_EQ(ctl.InsertSorted(3, IntValue(0)), CellPos{});
    EXPECT_EQ(ctl.GetCount(), 2);
}

TEST(CellList, ResetTellsTheOwnerOfEveryOldCellAndReportsTheLayoutOnce)
{
    RecordingCellOwner owner;
    COwnerCellCtl ctl(2, 2, 0, &owner);
    Fill(ctl, {4, 5, 6});
    // Zeroed after Fill, whose own layout report must not be counted.
    owner.layoutReports = 0;
    const std::vector<CellKey> keys{7, 8};

    EXPECT_EQ(ctl.ResetCells(2, keys.data(), nullptr), 2);

    EXPECT_THAT(owner.deleted, ElementsAre(4, 5, 6));
    EXPECT_THAT(KeysOf(ctl), ElementsAre(7, 8));
    EXPECT_EQ(owner.layoutReports, 1);
}

TEST(CellList, ResetKeepsTheCellsMadeBeforeAFailure)
{
    COwnerCellCtl ctl(2, 2, 0, nullptr);
    std::vector<VARIANT> values(4, IntValue(1));
    // Spoils the third of four values. The cells for indexes 0 and 1 stay and are counted in the
    // return value, while the valid value after the bad one is not reached.
    values[2].vt = 0x0FFF;

    EXPECT_EQ(ctl.ResetCells(4, nullptr, values.data()), 2);
    EXPECT_EQ(ctl.GetCount(), 2);
}

TEST(CellList, DeletingMovesLaterCellsDownAndIgnoresUnknownCells)
{
    RecordingCellOwner owner;
    COwnerCellCtl ctl(1, 1, COwnerCellCtl::MultipleSelection, &owner);
    Fill(ctl, {1, 2, 3, 4});
    ctl.SetCellSelected(CellRef::ByIndex(3), true);
    // With a 1 by 1 grid the last cell can be the top one. Once a cell is deleted the last index
    // is 2, so the top index has to move back from 3.
    ctl.SetTopIndex(CellRef::ByIndex(3));

    // An unknown id and an index past the end are ignored without an exception, and the owner
    // hears only of key 2.
    ctl.DeleteCell(CellRef::ById(999));
    ctl.DeleteCell(CellRef::ByIndex(7));
    ctl.DeleteCell(CellRef::ByIndex(1));

    EXPECT_THAT(owner.deleted, ElementsAre(2));
    EXPECT_THAT(KeysOf(ctl), ElementsAre(1, 3, 4));
    EXPECT_EQ(ctl.GetFirstSelected().index, 2);
    EXPECT_EQ(ctl.GetKey(CellRef::ById(ctl.GetFirstSelected().id)), 4u);
    EXPECT_EQ(ctl.GetTopIndex(), 2) << "the first visible cell stays inside the list";
}

TEST(CellList, DeleteAllTellsTheOwnerAndTheIdsRunOn)
{
    RecordingCellOwner owner;
    COwnerCellCtl ctl(2, 2, 0, &owner);
    Fill(ctl, {1, 2, 3});

    ctl.DeleteAll();

    EXPECT_THAT(owner.deleted, ElementsAre(1, 2, 3));
    EXPECT_EQ(ctl.GetCount(), 0);
    EXPECT_EQ(ctl.InsertCell(CellRef::ByIndex(0), 9, IntValue(0)).id, 4u);
}

TEST(CellList, DestroyingTheControlDoesNotTellTheOwner)
{
    RecordingCellOwner owner;
    {
        // The inner scope destroys the control while the owner is still alive to be checked.
        COwnerCellCtl ctl(2, 2, 0, &owner);
        Fill(ctl, {1, 2});
    }
    EXPECT_TRUE(owner.deleted.empty());
}

TEST(CellGrid, ANewGridStartsAtThePageOfTheCaret)
{
    RecordingCellOwner owner;
    COwnerCellCtl ctl(2, 2, 0, &owner);
    Fill(ctl, std::vector<CellKey>(40, 1));
    ctl.SetSelection(CellRef::ByIndex(17), true);
    owner.topChanges = 0;

    // A 3 by 2 page holds 6 cells, so the caret at 17 is on page 17 / 6 = 2, which starts at index
    // 2 * 6 = 12.
    ctl.SetCellGrid(3, 2);

    EXPECT_EQ(ctl.GetTopIndex(), 12);
    EXPECT_EQ(owner.topChanges, 1);

    // Zero and negative sizes are raised to 1.
    ctl.SetCellGrid(0, -3);
    EXPECT_EQ(ctl.GetColumns(), 1);
    EXPECT_EQ(ctl.GetRows(), 1);
}

TEST(CellGrid, LayoutReportsWaitWhileRedrawingIsOff)
{
    RecordingCellOwner owner;
    COwnerCellCtl ctl(2, 2, 0, &owner);
    owner.layoutReports = 0;

    // SetRedraw returns the previous state, which is why this call gives true and the later one
    // false. The fill and the insertion are then reported together, once.
    EXPECT_TRUE(ctl.SetRedraw(false));
    Fill(ctl, {1, 2, 3});
    ctl.InsertCell(CellRef::ByIndex(0), 4, IntValue(0));
    EXPECT_EQ(owner.layoutReports, 0);

    EXPECT_FALSE(ctl.SetRedraw(true));
    EXPECT_EQ(owner.layoutReports, 1);
}

// --- Drawing -------------------------------------------------------------------------------

class CellDrawing : public testing::Test {
protected:
    // Builds a 3 by 2 control with cells of 100 by 100 pixels, shows it and drops the draws made
    // so far. Owner settings such as drawReady are set before this call so that they hold for the
    // first paint as well.
    void Make(int flags, int cells)
    {
        ctl = std::make_unique<COwnerCellCtl>(3, 2, flags, &owner);
        ctl->resize(300, 200);
        Fill(*ctl, std::vector<CellKey>(cells, 1));
        ShowExposed(ctl.get());
        owner.draws.clear();
    }

    std::vector<int> DrawnIndexes(int mode) const
    {
        std::vector<int> indexes;
        for (const DrawCall& draw : owner.draws) {
            // Non-fatal, since a fatal assertion cannot be used in a function that returns a
            // value.
            EXPECT_EQ(draw.mode, mode);
            indexes.push_back(draw.index);
        }
        return indexes;
    }

    // Declared before the control, which holds a pointer to it, so that it is destroyed after it.
    RecordingCellOwner owner;
    std::unique_ptr<COwnerCellCtl> ctl;
};

TEST_F(CellDrawing, AnEmptyControlPaintsEveryPositionAsEmpty)
{
    Make(0, 0);

    ctl->repaint();

    EXPECT_THAT(DrawnIndexes(COwnerCellCtl::DrawNow), ElementsAre(-1, -1, -1, -1, -1, -1));
}

TEST_F(CellDrawing, APartialPaintDrawsOnlyTheCellsItTouches)
{
    Make(0, 4);
    ctl->SetTopIndex(CellRef::ByIndex(3));
    // Carries out the repaint caused by the new top index; otherwise it could mix with the partial
    // one under test.
    FlushPaints();
    owner.draws.clear();

    ctl->repaint(QRect(150, 120, 20, 10)); // inside position 4

    ASSERT_EQ(owner.draws.size(), 1u);
    // Position 4 with top index 3 would show index 7, but the list has 4 cells, so the owner gets
    // -1.
    EXPECT_EQ(owner.draws[0], (DrawCall{-1, COwnerCellCtl::DrawNow, ctl->GetCellRect(4), QRect(150, 120, 20, 10)}));
}

TEST_F(CellDrawing, DeclinedCellsAreDrawnOnePerIdlePassLowestFirst)
{
    owner.drawReady = false;
    Make(COwnerCellCtl::DeferredDrawing, 5);

    ctl->repaint();
    std::vector<std::pair<int, int>> painted;
    for (const DrawCall& draw : owner.draws)
        painted.emplace_back(draw.index, draw.mode);
    EXPECT_THAT(painted,
        ElementsAre(
            std::pair(0, 1), std::pair(1, 1), std::pair(2, 1), std::pair(3, 1), std::pair(4, 1), std::pair(-1, 0)));
    owner.draws.clear();

    std::vector<bool> moreWanted;
    for (int pass = 0; pass < 6; ++pass)
        moreWanted.push_back(ctl->OnIdle());

    // Each of the five passes that draws a cell returns true, even the last; only the sixth, which
    // finds nothing left, returns false. The owner is not asked again whether it is ready.
    EXPECT_THAT(moreWanted, ElementsAre(true, true, true, true, true, false));
    EXPECT_THAT(DrawnIndexes(COwnerCellCtl::DrawDeclined), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(owner.draws[2].cell, ctl->GetCellRect(2));
    EXPECT_EQ(owner.draws[2].clip, ctl->GetCellRect(2));
}

TEST_F(CellDrawing, DeclinedCellsPastTheListAreSkippedAtIdleTime)
{
    owner.drawReady = false;
    Make(COwnerCellCtl::DeferredDrawing, 12);
    ctl->repaint();
    // Leaves two cells while six positions are still remembered as declined. The four without a
    // cell each use up a pass that returns true but draws nothing.
    while (ctl->GetCount() > 2)
        ctl->DeleteCell(CellRef::ByIndex(ctl->GetCount() - 1));
    owner.draws.clear();

    std::vector<bool> moreWanted;
    for (int pass = 0; pass < 7; ++pass)
        moreWanted.push_back(ctl->OnIdle());

    EXPECT_THAT(moreWanted, ElementsAre(true, true, true, true, true, true, false));
    EXPECT_THAT(DrawnIndexes(COwnerCellCtl::DrawDeclined), ElementsAre(0, 1));
}

TEST_F(CellDrawing, DeclinedCellsAreForgottenByAResizeOrAFullRedraw)
{
    owner.drawReady = false;
    Make(COwnerCellCtl::DeferredDrawing, 12);

    ctl->repaint();
    // Positions remembered before a resize or a change of the top index are stale, so the next
    // idle pass must find no work.
    ctl->resize(310, 200);
    EXPECT_FALSE(ctl->OnIdle());

    ctl->repaint();
    ctl->SetTopIndex(CellRef::ByIndex(3));
    EXPECT_FALSE(ctl->OnIdle());
}

TEST_F(CellDrawing, QueuedRedrawsCoalesceAndDrawOnePerTick)
{
    Make(0, 6);

    // Index 5 is queued twice but drawn once, and the lowest index goes first. The first tick
    // comes after the requested 200; while something is still queued the interval is 10, and -1
    // means the timer is off.
    for (int index : {5, 3, 5})
        ctl->RedrawCellLater(CellRef::ByIndex(index), 200);
    EXPECT_EQ(ctl->CellTimerInterval(), 200);
    ctl->OnCellTimer();
    EXPECT_EQ(ctl->CellTimerInterval(), 10);
    ctl->OnCellTimer();

    EXPECT_EQ(ctl->CellTimerInterval(), -1);
    EXPECT_THAT(DrawnIndexes(COwnerCellCtl::DrawNow), ElementsAre(3, 5));
    EXPECT_EQ(owner.draws[0].clip, ctl->GetCellRect(3));
}

TEST_F(CellDrawing, ABurstOfQueuedRedrawsEndsAfterOneDrawPerCell)
{
    Make(0, 6);
    ctl->SetCellGrid(4, 4);
    Fill(*ctl, std::vector<CellKey>(16, 1));
    FlushPaints();
    owner.draws.clear();
    for (int round = 0; round < 3; ++round) {
        for (int index = 15; index >= 0; --index)
            ctl->RedrawCellLater(CellRef::ByIndex(index), 50);
    }
    ctl->RedrawCellLater(CellRef::ByIndex(40), 50); // off the page: its tick draws nothing

    int ticks = 0;
    // The limit of 100 keeps a queue that never empties from hanging the test.
    while (ctl->CellTimerInterval() >= 0 && ticks < 100) {
        ctl->OnCellTimer();
        ++ticks;
    }

    // The 48 requests for cells on the page shrink to 16, and index 40 adds one tick that draws
    // nothing.
    EXPECT_EQ(ticks, 17);
    std::vector<int> expected(16);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_THAT(DrawnIndexes(COwnerCellCtl::DrawNow), ElementsAreArray(expected));
}

TEST_F(CellDrawing, QueuedPositionsThatLostTheirCellAreNotDrawn)
{
    Make(0, 6);
    ctl->RedrawCellLater(CellRef::ByIndex(5), 20);
    // The redraw for position 5 stays queued although its cell is gone, so the tick itself has to
    // notice.
    ctl->DeleteCell(CellRef::ByIndex(5));
    FlushPaints();
    owner.draws.clear();

    ctl->OnCellTimer();

    EXPECT_TRUE(owner.draws.empty());
}

TEST_F(CellDrawing, PaintCellDrawsAtOnceOnlyOnThePage)
{
    Make(0, 12);

    // A page holds 6 cells, so index 4 is visible and index 9 is not.
    ctl->PaintCell(CellRef::ByIndex(4));
    ctl->PaintCell(CellRef::ByIndex(9));

    EXPECT_THAT(DrawnIndexes(COwnerCellCtl::DrawNow), ElementsAre(4));
}

struct BorderCase {
    const char* name;
    bool selected;
    bool focused;
    QRgb colour;
};

class CellBorder : public testing::TestWithParam<BorderCase> {};

TEST_P(CellBorder, IsAOnePixelFrameInOneGrey)
{
    QImage image(10, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter must be finished before the pixels are read, hence the scope. The rectangle
        // covers x 1 to 8 and y 1 to 6, which leaves one white pixel around it in the 10 by 8
        // image.
        QPainter painter(&image);
        COwnerCellCtl::DrawCellBorder(&painter, QRect(1, 1, 8, 6), GetParam().selected, GetParam().focused);
    }
    const QRgb colour = GetParam().colour;
    for (const QPoint edge : {QPoint(1, 1), QPoint(8, 1), QPoint(1, 6), QPoint(8, 6), QPoint(4, 1), QPoint(1, 3)})
        EXPECT_EQ(image.pixel(edge), colour) << edge.x() << "," << edge.y();
    // One pixel inside the frame and two outside stay white, so the interior is not filled and
    // nothing is drawn beyond the rectangle.
    EXPECT_EQ(image.pixel(4, 3), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(9, 7), qRgb(255, 255, 255));
}

// Focus only matters for a selected cell: the unselected case has it set and still expects the
// lightest grey.
INSTANTIATE_TEST_SUITE_P(States, CellBorder,
    testing::Values(BorderCase{"SelectedFocused", true, true, qRgb(0x80, 0x80, 0x80)},
        BorderCase{"SelectedOnly", true, false, qRgb(0xA0, 0xA0, 0xA0)},
        BorderCase{"NotSelected", false, true, qRgb(0xC4, 0xC4, 0xC4)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
