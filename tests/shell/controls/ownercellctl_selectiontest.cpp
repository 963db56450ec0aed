/*
 * Drives a control that shows numbered cells in a grid and checks its selection, keyboard
 * navigation and scrolling. Most tests fill a control of 4 columns and 3 rows, send it input or
 * call it directly, then compare the selected indexes, the first visible cell and what the
 * recording owner was told. Where owner reports are compared, the records are cleared after the
 * setup if the setup itself could add to them. Scroll positions count rows with the vertical style
 * and cells with the horizontal one, which explains many of the expected numbers.
 */
#include "shell/controls/ownercellctl.h"

#include "shell/controls/ownerctltestsupport.h"

#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ownerctltest;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

using CellRef = COwnerCellCtl::CellRef;
using CellPos = COwnerCellCtl::CellPos;
using ScrollInfo = COwnerCellCtl::ScrollInfo;
using CellKey = COwnerCellCtl::CellKey;

constexpr int kMulti = COwnerCellCtl::MultipleSelection;

// Returns void because ASSERT_EQ needs that. A failure leaves Fill but not the calling test.
void Fill(COwnerCellCtl& ctl, int count)
{
    ASSERT_EQ(ctl.ResetCells(count, nullptr, nullptr), count);
}

// Collects the selected indexes in ascending order. GetNextSelected may return the very cell it
// starts from, hence the + 1; without it the loop would find the same cell forever. A negative
// index ends the walk.
std::vector<int> Selected(const COwnerCellCtl& ctl)
{
    std::vector<int> indexes;
    for (CellPos pos = ctl.GetFirstSelected(); pos.index >= 0;
         pos = ctl.GetNextSelected(CellRef::ByIndex(pos.index + 1)))
        indexes.push_back(pos.index);
    return indexes;
}

// The centre of the cell at page position p of a 4-column control with 100-pixel cells.
QPoint Centre(int p)
{
    // For p = 6 this gives column 2 and row 1, so the point (250, 150). It matches a cell's index
    // as long as the first visible cell is 0.
    return QPoint(p % 4 * 100 + 50, p / 4 * 100 + 50);
}

// --- Selection by mouse --------------------------------------------------------------------

struct ClickStep {
    int index;
    Qt::KeyboardModifiers modifiers = {};
    Qt::MouseButton button = Qt::LeftButton;
};

// One run of clicks, the cells selected at the end, and the reports to the owner in order. A cell
// can be reported both when it is selected and when it is deselected.
struct ClickCase {
    const char* name;
    int flags;
    std::vector<ClickStep> clicks;
    std::vector<int> selected;
    std::vector<int> changes;
};

class CellClickSelection : public testing::TestWithParam<ClickCase> {};

TEST_P(CellClickSelection, SelectsAsTheClicksAndKeysSay)
{
    RecordingCellOwner owner;
    COwnerCellCtl ctl(4, 3, GetParam().flags, &owner);
    // Makes each cell 100 by 100 pixels, the size Centre counts on.
    ctl.resize(400, 300);
    Fill(ctl, 10);

    for (const ClickStep& step : GetParam().clicks)
        Click(&ctl, step.button, Centre(step.index), step.modifiers);

    EXPECT_THAT(Selected(ctl), ElementsAreArray(GetParam().selected));
    EXPECT_THAT(owner.selectionChanges, ElementsAreArray(GetParam().changes));
}

// Shift selects from the anchor to the clicked cell and reports the cells that change. In
// ShiftShrinksTowardsTheAnchor the range 1 to 6 becomes 1 to 3, so 4, 5 and 6 are reported a
// second time. In ShiftFromACtrlSelection the anchor is still 1 after the Ctrl click on 3, and 3
// is not reported again. A plain click reports just the new cell, not those it deselects. Position
// 11 lies on the page, but the 10 cells end at 9, so that click keeps the selection.
INSTANTIATE_TEST_SUITE_P(Clicks, CellClickSelection,
    testing::Values(ClickCase{"PlainClicksSelectOneCell", kMulti, {{2}, {5}}, {5}, {2, 5}},
        ClickCase{"CtrlToggles", kMulti, {{2}, {5, Qt::ControlModifier}, {2, Qt::ControlModifier}}, {5}, {2, 5, 2}},
        ClickCase{"ShiftExtendsForward", kMulti, {{1}, {4, Qt::ShiftModifier}}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        ClickCase{"ShiftExtendsBackward", kMulti, {{6}, {3, Qt::ShiftModifier}}, {3, 4, 5, 6}, {6, 5, 4, 3}},
        ClickCase{"ShiftShrinksTowardsTheAnchor", kMulti, {{1}, {6, Qt::ShiftModifier}, {3, Qt::ShiftModifier}},
            {1, 2, 3}, {1, 2, 3, 4, 5, 6, 4, 5, 6}},
        ClickCase{"ShiftFromACtrlSelection", kMulti, {{1}, {3, Qt::ControlModifier}, {5, Qt::ShiftModifier}},
            {1, 2, 3, 4, 5}, {1, 3, 2, 4, 5}},
        ClickCase{"PlainClickAfterShiftReportsOnce", kMulti, {{1}, {4, Qt::ShiftModifier}, {2}}, {2}, {1, 2, 3, 4, 2}},
        ClickCase{"SingleSelectionIgnoresCtrlAndShift", 0, {{2}, {5, Qt::ControlModifier}, {1, Qt::ShiftModifier}}, {1},
            {2, 5, 1}},
        ClickCase{"RightClickSelectsLikeALeftClick", kMulti, {{3, {}, Qt::RightButton}}, {3}, {3}},
        ClickCase{"ClicksOffTheCellsSelectNothing", kMulti, {{4}, {11}}, {4}, {4}}),
    [](const auto& info) { return std::string(info.param.name); });

// IsSelected returns the cell's place in the order of selection. Cell 6 comes first, extending to
// 4 adds 5 and then 4, and 9 comes last, so cells 4, 5, 6 and 9 give 3, 2, 1 and 4.
TEST(CellSelection, SequenceNumbersTellTheOrderOfSelection)
{
    COwnerCellCtl ctl(4, 3, kMulti, nullptr);
    Fill(ctl, 10);

    ctl.SetSelection(CellRef::ByIndex(6), false);
    ctl.ExtendSelection(CellRef::ByIndex(4));
    ctl.SetCellSelected(CellRef::ByIndex(9), true);

    std::vector<int> sequence;
    for (int index : {4, 5, 6, 9})
        sequence.push_back(ctl.IsSelected(CellRef::ByIndex(index)));
    EXPECT_THAT(sequence, ElementsAre(3, 2, 1, 4));
}

struct ClearCase {
    const char* name;
    int flags;
    std::vector<int> changes;
};

class CellSelectionClear : public testing::TestWithParam<ClearCase> {};

// An index of -1 and an unknown id both clear the selection. The owner hears of it at most once,
// as -1, because the second call finds nothing left to clear.
TEST_P(CellSelectionClear, IsReportedOnlyWhenAsked)
{
    RecordingCellOwner owner;
    COwnerCellCtl ctl(4, 3, GetParam().flags, &owner);
    Fill(ctl, 10);
    ctl.SetSelection(CellRef::ByIndex(3), false);
    owner.selectionChanges.clear();

    ctl.SetSelection(CellRef::ByIndex(-1), false);
    ctl.SetSelection(CellRef::ById(12345), false);

    EXPECT_TRUE(Selected(ctl).empty());
    EXPECT_THAT(owner.selectionChanges, ElementsAreArray(GetParam().changes));
}

INSTANTIATE_TEST_SUITE_P(Flags, CellSelectionClear,
    testing::Values(
        ClearCase{"Silent", kMulti, {}}, ClearCase{"Reported", kMulti | COwnerCellCtl::ReportClearedSelection, {-1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The owner still gets the press, click and release of both buttons, but no "sel" entry appears
// and nothing is selected.
TEST(CellSelection, AnOwnerThatTakesOverClicksGetsThemWithoutTheStandardSelection)
{
    RecordingCellOwner owner;
    owner.ownClicks = true;
    COwnerCellCtl ctl(4, 3, kMulti, &owner);
    ctl.resize(400, 300);
    Fill(ctl, 10);
    owner.log.clear();

    Click(&ctl, Qt::LeftButton, Centre(2));
    Click(&ctl, Qt::RightButton, Centre(3));

    EXPECT_TRUE(Selected(ctl).empty());
    EXPECT_THAT(owner.log, ElementsAre("down 2", "click 2", "up 2", "rdown 3", "click 3", "rup 3"));
}

TEST(CellSelection, TheOwnerHearsOfEveryMouseMessageInOrder)
{
    RecordingCellOwner owner;
    COwnerCellCtl ctl(4, 3, kMulti, &owner);
    ctl.SetDlgCtrlID(7);
    // Writes into the owner's own log, so the order of notifications relative to the owner's calls
    // can be checked. Each notification comes before the call for the same press.
    QObject::connect(&ctl, &COwnerCtl::notify,
        [&](const NMHDR& record) { owner.log.push_back("notify " + std::to_string(record.code)); });
    ctl.resize(400, 300);
    Fill(ctl, 10);
    owner.log.clear();

    Click(&ctl, Qt::LeftButton, Centre(2));
    DoubleClick(&ctl, Qt::LeftButton, Centre(2));
    DoubleClick(&ctl, Qt::RightButton, Centre(5));
    Move(&ctl, Centre(1));
    Move(&ctl, Centre(11));

    // "sel 2" appears once because the double click finds cell 2 already selected. The move to
    // position 11 leaves no entry, since no cell is there.
    EXPECT_THAT(owner.log,
        ElementsAre("notify -2", "down 2", "click 2", "sel 2", "up 2", // click
            "notify -2", "down 2", "click 2", "up 2",                  // double
            "notify -3", "dbldown 2", "dblclk 2", "up 2",              //   click
            "notify -5", "rdown 5", "click 5", "sel 5", "rup 5",       // right
            "notify -6", "rdblclk 5", "dblclk 5", "rup 5",             //   double
            "hover 1"));
}

// --- Keys --------------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    int caret; // -1: nothing selected yet
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<int> selected;
    // The first visible cell expected after the key.
    int top;
    std::vector<int> changes;
};

class CellKeys : public testing::TestWithParam<KeyCase> {};

// 30 cells in 4 columns and 3 rows: the first visible cell goes from 0 to 20.
TEST_P(CellKeys, MoveTheCaretTheSelectionAndThePage)
{
    const KeyCase& c = GetParam();
    RecordingCellOwner owner;
    COwnerCellCtl ctl(4, 3, kMulti, &owner);
    ctl.SetScrollStyle(COwnerCellCtl::WS_VSCROLL);
    ctl.resize(400, 300);
    Fill(ctl, 30);
    // With caret -1 nothing is selected beforehand, so the key starts from a control without a
    // caret.
    if (c.caret >= 0)
        ctl.SetSelection(CellRef::ByIndex(c.caret), true);
    owner.selectionChanges.clear();

    QTest::keyClick(&ctl, c.key, c.modifiers);

    EXPECT_THAT(Selected(ctl), ElementsAreArray(c.selected));
    EXPECT_EQ(ctl.GetTopIndex(), c.top);
    EXPECT_THAT(owner.selectionChanges, ElementsAreArray(c.changes));
}

// A missing caret counts as index -1: Right goes to 0 and Down to -1 + 4 = 3. PageUp and PageDown
// move by 12 cells, and a target outside 0 to 29 is ignored rather than clamped: from 27 PageDown
// would reach 39, so 27 stays selected. A cell outside the page brings its row to the top, as 14
// does with top 12, but the top never passes 20, which is why End stops there.
INSTANTIATE_TEST_SUITE_P(Navigation, CellKeys,
    testing::Values(KeyCase{"RightWithoutCaretSelectsTheFirstCell", -1, Qt::Key_Right, {}, {0}, 0, {0}},
        KeyCase{"DownWithoutCaretSelectsTheLastOfTheFirstRow", -1, Qt::Key_Down, {}, {3}, 0, {3}},
        KeyCase{"Right", 5, Qt::Key_Right, {}, {6}, 0, {6}},
        KeyCase{"LeftFromTheFirstCellSelectsNothing", 0, Qt::Key_Left, {}, {0}, 0, {}},
        KeyCase{"Up", 9, Qt::Key_Up, {}, {5}, 0, {5}},
        KeyCase{"DownBringsTheRowIntoView", 10, Qt::Key_Down, {}, {14}, 12, {14}},
        KeyCase{"EndShowsTheLastPage", 0, Qt::Key_End, {}, {29}, 20, {29}},
        KeyCase{"HomeFromTheEnd", 29, Qt::Key_Home, {}, {0}, 0, {0}},
        KeyCase{"PageDown", 1, Qt::Key_PageDown, {}, {13}, 12, {13}},
        KeyCase{"PageDownNearTheEnd", 13, Qt::Key_PageDown, {}, {25}, 20, {25}},
        KeyCase{"PageUp", 25, Qt::Key_PageUp, {}, {13}, 8, {13}},
        KeyCase{"PageDownPastTheEndSelectsNothing", 27, Qt::Key_PageDown, {}, {27}, 20, {}},
        KeyCase{
            "ShiftDownExtendsAwayFromTheAnchor", 1, Qt::Key_Down, Qt::ShiftModifier, {1, 2, 3, 4, 5}, 0, {2, 3, 4, 5}},
        KeyCase{"OtherKeysDoNothing", 5, Qt::Key_F, {}, {5}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With one column and one row a page is a single cell, so the keys go from 2 to 3, back to 2 and
// on to 1.
TEST(CellKeysOnePerPage, PageKeysMoveOneCell)
{
    COwnerCellCtl ctl(1, 1, 0, nullptr);
    Fill(ctl, 5);
    ctl.SetSelection(CellRef::ByIndex(2), true);

    QTest::keyClick(&ctl, Qt::Key_PageDown);
    EXPECT_THAT(Selected(ctl), ElementsAre(3));
    QTest::keyClick(&ctl, Qt::Key_PageUp);
    QTest::keyClick(&ctl, Qt::Key_PageUp);
    EXPECT_THAT(Selected(ctl), ElementsAre(1));
    EXPECT_EQ(ctl.GetTopIndex(), 1);
}

// Cell 3 lies before the selected cell 5, which stays selected and moves to index 4. Right then
// acts as it does without a caret and selects 0 instead of 5.
TEST(CellKeysAfterDelete, DeletingTheCaretsCellRestartsNavigationAtTheFirstCell)
{
    COwnerCellCtl ctl(4, 3, 0, nullptr);
    Fill(ctl, 10);
    ctl.SetSelection(CellRef::ByIndex(5), true);

    ctl.DeleteCell(CellRef::ByIndex(3));
    EXPECT_THAT(Selected(ctl), ElementsAre(4));
    QTest::keyClick(&ctl, Qt::Key_Right);

    EXPECT_THAT(Selected(ctl), ElementsAre(0));
}

TEST(CellEmpty, HasNoSelectionNoTargetsAndAnEmptyScrollRange)
{
    COwnerCellCtl ctl(1, 1, kMulti, nullptr);
    ctl.SetScrollStyle(COwnerCellCtl::WS_VSCROLL);

    QTest::keyClick(&ctl, Qt::Key_End);
    QTest::keyClick(&ctl, Qt::Key_Home);
    ctl.UpdateScrollBars();

    EXPECT_EQ(ctl.GetFirstSelected(), CellPos{});
    // The maximum is the index of the last row, so no rows at all give -1.
    EXPECT_EQ(ctl.GetScrollInfo().max, -1);
    EXPECT_EQ(ctl.GetTopIndex(), 0);
}

// --- Scrolling ---------------------------------------------------------------------------------

struct PageCase {
    const char* name;
    int columns;
    int rows;
    int count;
    unsigned style;
    int lastTop;     // the first visible cell can go no further
    int pageDownTop; // PageDown from the first page
    // For thirty cells in four columns this is a range from 0 to 7, a page of 3 and position 5,
    // which is top cell 20 divided by 4.
    ScrollInfo infoAtLast;
};

class CellLastPage : public testing::TestWithParam<PageCase> {};

TEST_P(CellLastPage, LimitsTheFirstVisibleCellAndTheScrollRange)
{
    const PageCase& c = GetParam();
    COwnerCellCtl ctl(c.columns, c.rows, 0, nullptr);
    ctl.SetScrollStyle(c.style);
    Fill(ctl, c.count);

    ctl.PageDown();
    EXPECT_EQ(ctl.GetTopIndex(), c.pageDownTop);

    // An index past the last cell is clamped to the last allowed top, and the negative one below
    // is clamped to 0.
    ctl.SetTopIndex(CellRef::ByIndex(1000));
    EXPECT_EQ(ctl.GetTopIndex(), c.lastTop);
    EXPECT_EQ(ctl.GetScrollInfo(), c.infoAtLast);

    ctl.SetTopIndex(CellRef::ByIndex(-5));
    EXPECT_EQ(ctl.GetTopIndex(), 0);
}

constexpr unsigned kV = COwnerCellCtl::WS_VSCROLL;
constexpr unsigned kH = COwnerCellCtl::WS_HSCROLL;

// The last row is the count divided by the columns: 9 / 3 = 3, so a full last row is followed by
// an empty one. With 2 rows visible the top row stops at 2, which is cell 6. The one-cell page is
// the exception: its 5 cells end at 4. The horizontal style counts cells instead, with a maximum
// of 10 and position 5 for top cell 5; there PageDown aims at 6 and is held at 5.
INSTANTIATE_TEST_SUITE_P(Grids, CellLastPage,
    testing::Values(PageCase{"NineInThreeByTwo", 3, 2, 9, kV, 6, 6, {0, 3, 2, 2}},
        PageCase{"TwelveInThreeByTwo", 3, 2, 12, kV, 9, 9, {0, 4, 2, 3}},
        PageCase{"ThirtyInFourByThree", 4, 3, 30, kV, 20, 12, {0, 7, 3, 5}},
        PageCase{"FewerThanAPage", 3, 2, 4, kV, 0, 0, {0, 1, 2, 0}},
        PageCase{"OneCellPerPage", 1, 1, 5, kV, 4, 1, {0, 4, 1, 4}},
        PageCase{"HorizontalTen", 3, 2, 10, kH, 5, 5, {0, 10, 3, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScrollCase {
    const char* name;
    unsigned style;
    int start;
    int code;
    // Matters for the two thumb codes; the other cases pass 0.
    int position;
    int top;
};

class CellScrollMessages : public testing::TestWithParam<ScrollCase> {};

// 30 cells in 4 columns and 3 rows.
TEST_P(CellScrollMessages, MoveTheFirstVisibleCell)
{
    const ScrollCase& c = GetParam();
    COwnerCellCtl ctl(4, 3, 0, nullptr);
    ctl.SetScrollStyle(c.style);
    Fill(ctl, 30);
    ctl.SetTopIndex(CellRef::ByIndex(c.start));

    ctl.OnScroll(c.code, c.position);

    EXPECT_EQ(ctl.GetTopIndex(), c.top);
}

// A line is 4 cells and a page 12. A line up that would go below zero is dropped, so 2 stays 2,
// whereas a page up from 8 stops at 0. Thumb positions are rows with the vertical style: 3 becomes
// cell 12, and 9 would be cell 36 and is held at 20. With the horizontal style a line is one cell
// and thumb position 13 is cell 13.
INSTANTIATE_TEST_SUITE_P(Codes, CellScrollMessages,
    testing::Values(ScrollCase{"LineDown", kV, 8, COwnerCellCtl::SB_LINEDOWN, 0, 12},
        ScrollCase{"LineUp", kV, 8, COwnerCellCtl::SB_LINEUP, 0, 4},
        ScrollCase{"LineUpThatWouldGoNegative", kV, 2, COwnerCellCtl::SB_LINEUP, 0, 2},
        ScrollCase{"LineDownAtTheLastPage", kV, 20, COwnerCellCtl::SB_LINEDOWN, 0, 20},
        ScrollCase{"PageDown", kV, 8, COwnerCellCtl::SB_PAGEDOWN, 0, 20},
        ScrollCase{"PageUp", kV, 8, COwnerCellCtl::SB_PAGEUP, 0, 0},
        ScrollCase{"ThumbTrackByRows", kV, 0, COwnerCellCtl::SB_THUMBTRACK, 3, 12},
        ScrollCase{"ThumbPositionPastTheEnd", kV, 0, COwnerCellCtl::SB_THUMBPOSITION, 9, 20},
        ScrollCase{"OtherCodesDoNothing", kV, 8, COwnerCellCtl::SB_TOP, 0, 8},
        ScrollCase{"NoScrollStyleHasNoLines", 0, 0, COwnerCellCtl::SB_LINEDOWN, 0, 0},
        ScrollCase{"HorizontalLineDownIsOneCell", kH, 8, COwnerCellCtl::SB_LINEDOWN, 0, 9},
        ScrollCase{"HorizontalThumbIsACell", kH, 0, COwnerCellCtl::SB_THUMBTRACK, 13, 13}),
    [](const auto& info) { return std::string(info.param.name); });

struct WheelCase {
    const char* name;
    unsigned style;
    int start;
    int delta;
    int top;
};

class CellWheel : public testing::TestWithParam<WheelCase> {};

TEST_P(CellWheel, ScrollsALinePerNotch)
{
    const WheelCase& c = GetParam();
    COwnerCellCtl ctl(4, 3, 0, nullptr);
    ctl.SetScrollStyle(c.style);
    ctl.resize(400, 300);
    Fill(ctl, 30);
    ctl.SetTopIndex(CellRef::ByIndex(c.start));

    // The wheel event counts as handled in all these cases, even where the control does not move.
    EXPECT_TRUE(Wheel(&ctl, Centre(1), c.delta));

    EXPECT_EQ(ctl.GetTopIndex(), c.top);
}

// A notch is 120 units and moves one row of 4 cells, so -240 goes from 0 to 8. Half a notch moves
// nothing.
INSTANTIATE_TEST_SUITE_P(Deltas, CellWheel,
    testing::Values(WheelCase{"LessThanANotch", kV, 8, -60, 8}, WheelCase{"TwoNotchesDown", kV, 0, -240, 8},
        WheelCase{"OneNotchUp", kV, 8, 120, 4}, WheelCase{"UpAtTheTop", kV, 0, 360, 0},
        WheelCase{"WithoutAScrollStyle", 0, 0, -240, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class CellScrollBar : public testing::Test {
protected:
    // Asks the style for the bar's width because it differs between styles and platforms.
    int Extent() const { return ctl->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ctl->GetScrollBar()); }

    void Make(int flags)
    {
        ctl = std::make_unique<COwnerCellCtl>(4, 3, flags, nullptr);
        ctl->SetScrollStyle(COwnerCellCtl::WS_VSCROLL);
        ctl->resize(400, 300);
        // The control has to be on screen, since isVisible is false for a child of a hidden widget
        // whatever the control decided.
        ShowExposed(ctl.get());
    }

    std::unique_ptr<COwnerCellCtl> ctl;
};

TEST_F(CellScrollBar, HiddenWhileEverythingFitsWithTheHideFlag)
{
    Make(COwnerCellCtl::HideScrollBar);
    Fill(*ctl, 11); // rows 0 .. 2: a multiple of the columns would add an empty row
    EXPECT_FALSE(ctl->GetScrollBar()->isVisible());
    EXPECT_EQ(ctl->GetClientRect(), ctl->rect());

    Fill(*ctl, 30);
    EXPECT_TRUE(ctl->GetScrollBar()->isVisible());
    EXPECT_EQ(ctl->GetClientRect().width(), 400 - Extent());
    // Cell 3 ends the first row, so it must stop where the bar begins. QRect::right() is the last
    // pixel inside the rectangle, hence the - 1.
    EXPECT_EQ(ctl->GetCellRect(3).right(), 400 - Extent() - 1);

    ctl->DeleteAll();
    EXPECT_FALSE(ctl->GetScrollBar()->isVisible());
}

TEST_F(CellScrollBar, ShownDisabledWhileEverythingFitsWithoutTheHideFlag)
{
    Make(0);
    Fill(*ctl, 11);

    EXPECT_TRUE(ctl->GetScrollBar()->isVisible());
    EXPECT_FALSE(ctl->GetScrollBar()->isEnabled());

    Fill(*ctl, 30);
    EXPECT_TRUE(ctl->GetScrollBar()->isEnabled());
    // Qt's maximum is the last position the thumb can take, not the last row: 7 - 3 + 1 = 5.
    EXPECT_EQ(ctl->GetScrollBar()->maximum(), 5) << "rows 0 .. 7 with a page of 3";
}

// One step is a row, so the top becomes 4. A page is 3 rows, which takes the bar from 1 to 4 and
// the top to 16. Dragging to 2 gives 2 * 4 = 8.
TEST_F(CellScrollBar, ItsArrowsPagesAndThumbScrollTheControl)
{
    Make(0);
    Fill(*ctl, 30);
    QScrollBar* bar = ctl->GetScrollBar();

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(ctl->GetTopIndex(), 4);
    EXPECT_EQ(bar->value(), 1);

    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(ctl->GetTopIndex(), 16);
    EXPECT_EQ(bar->value(), 4);

    bar->setSliderPosition(2);
    EXPECT_EQ(ctl->GetTopIndex(), 8);

    // The control ignores this action, so the bar must be put back to 2 to keep showing the real
    // position.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(ctl->GetTopIndex(), 8) << "the bar follows the control, not the other way round";
    EXPECT_EQ(bar->value(), 2);
}

} // namespace
