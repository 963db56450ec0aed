// Selecting, moving and resizing a composite's elements with the mouse and the keys, and
// the order in which the control tells its host of each step.

#include "compositetestsupport.h"

#include "foundation/graphics/designersettings.h"
#include "imaging/units.h"

#include <QApplication>
#include <QKeyEvent>

#include <string>

namespace compositetest {
namespace {

using qyvImage::TQyvFrame;
using strings = std::vector<std::string>;

// Sends mouse and key input to the composite control and checks the stored child frames, the
// selected indexes and the log of host callbacks in user.calls. Tests that check only part of a
// sequence clear that log first, because selecting an item is logged too. Frames are given by
// their centre, so 30, 30, 40, 20 spans x 10 to 50 and y 20 to 40. Index 0 in a selection is the
// composite itself, so child 0 of a design is item 1. ExpectFrame allows for rounding in the unit
// conversions and does not look at the frame's unit.
void ExpectFrame(const TQyvFrame& frame, double x, double y, double width, double height)
{
    EXPECT_NEAR(frame.x, x, 1e-9);
    EXPECT_NEAR(frame.y, y, 1e-9);
    EXPECT_NEAR(frame.width, width, 1e-9);
    EXPECT_NEAR(frame.height, height, 1e-9);
}

TEST_F(CompositeControlTest, DragOfTwoItemsTellsTheHostEachStepInOrder)
{
    const Design design = ShowMillimetreDesign({Millimetres(30, 30, 40, 20), Millimetres(75, 30, 30, 20)});
    Click(Pixel(30, 30));
    // Drops the calls of the first click, so that the log starts with the Shift press.
    user.calls.clear();
    // Shift adds the second item; the press then moves both by the union's right edge.
    Press(Pixel(75, 30), Qt::ShiftModifier);
    // Three moves of 1 mm each, which carry the centres from 30 to 33 and from 75 to 78.
    for (int step = 1; step <= 3; ++step)
        Move(Pixel(75 + step, 30));
    Release(Pixel(78, 30));
    // Each move offers the host one frame per selected item, hence two adjust calls, and only then
    // reports the changed image and selection once for both.
    const strings perMove{"OnAdjustFrame 9", "OnAdjustFrame 9", "OnImageChanged", "OnSelectionChanged"};
    strings expected{"OnMouseDown", "OnSelectionChanged", "OnDragStart"};
    for (int step = 0; step < 3; ++step)
        expected.insert(expected.end(), perMove.begin(), perMove.end());
    expected.push_back("OnDragEnd");
    EXPECT_EQ(user.calls, expected);
    ExpectFrame(ChildFrame(design, 0), 33, 30, 40, 20);
    ExpectFrame(ChildFrame(design, 1), 78, 30, 30, 20);
    // Operation falls back to 0 once the button is up.
    EXPECT_EQ(control->Operation(), 0);
}

TEST_F(CompositeControlTest, HostMayChangeTheFrameItIsOffered)
{
    const Design design = ShowMillimetreDesign({Millimetres(30, 30, 40, 20)});
    Click(Pixel(30, 30));
    // The host overwrites y in the frame it is offered. The control must store that value and
    // still keep its own x, 30 + 2.54.
    user.adjust = [](TQyvFrame& frame) { frame.y = 70; };
    // The step is a tenth of an inch on a millimetre page.
    Key(Qt::Key_Right);
    ExpectFrame(ChildFrame(design, 0), 32.54, 70, 40, 20);
}

TEST_F(CompositeControlTest, ResizeScalesTheSelectionAndStopsAtTheOppositeEdge)
{
    const Design design = ShowMillimetreDesign({Millimetres(30, 30, 40, 20), Millimetres(75, 30, 30, 20)});
    // One item: its right edge dragged 10 mm to the right.
    Click(Pixel(30, 30));
    user.calls.clear();
    // The item spans x 10 to 50, so this press lands on its right edge and starts operation 4
    // instead of a move.
    Press(Pixel(50, 30));
    EXPECT_EQ(control->Operation(), 4);
    Move(Pixel(60, 30));
    // The left edge stays at 10 while the right one goes to 60, which gives width 50 and centre
    // 35.
    ExpectFrame(ChildFrame(design, 0), 35, 30, 50, 20);
    // Past the left edge nothing changes, and the host hears nothing of it.
    const std::size_t calls = user.calls.size();
    // With the left edge at 10, a right edge at -5 would make the width negative. The move is
    // dropped and the last valid frame stays.
    Move(Pixel(-5, 30));
    EXPECT_EQ(user.calls.size(), calls);
    ExpectFrame(ChildFrame(design, 0), 35, 30, 50, 20);
    Release(Pixel(-5, 30));
    EXPECT_EQ(user.calls.back(), "OnDragEnd");
    // The item was already selected, so the press logs only OnMouseDown and OnDragStart, and the
    // first adjust call is at index 2.
    EXPECT_EQ(user.calls[2], "OnAdjustFrame 4");

    // Two items side by side: both scale with the box around them (10 … 90 mm to 10 … 100).
    control->SelectItems({Item(1).Get(), Item(2).Get()});
    // The items now span 10 to 60 and 60 to 90, so x 90 is the right edge of the box around both.
    Press(Pixel(90, 30));
    Move(Pixel(100, 30));
    Release(Pixel(100, 30));
    // The factor is 90 / 80 = 1.125: the width 50 becomes 56.25 and the centre 10 + 28.125 =
    // 38.125. The heights stay, since only a side edge is dragged.
    ExpectFrame(ChildFrame(design, 0), 10 + 50 * 90.0 / 80 / 2, 30, 50 * 90.0 / 80, 20);
    // The second item starts where the first now ends, at 66.25, and reaches 100, so its width is
    // 33.75 and its centre 83.125.
    ExpectFrame(ChildFrame(design, 1), (10 + 50 * 90.0 / 80 + 100) / 2, 30, 100 - (10 + 50 * 90.0 / 80), 20);
}

struct KeyCase {
    std::string name;
    int key;
    Qt::KeyboardModifiers modifiers;
    TQyvFrame start;
    TQyvFrame expected;
    // False when the key must leave the item alone, in which case the host may not be called at
    // all.
    bool changes;
};

class CompositeKeyTest : public CompositeControlTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(CompositeKeyTest, ArrowKeysNudgeAndResizeByTheAbstractStep)
{
    const KeyCase& c = GetParam();
    const Design design = MakeDesign(PageExtent{qyvImage::kUnitAbstract, 10.0, 10.0, 0.0}, {c.start});
    Show();
    control->SetImage(design.page.Get());
    control->SelectItems({Item(1).Get()});
    // SelectItems comes before this, so whatever it logs is not counted as an effect of the key.
    user.calls.clear();
    Key(c.key, c.modifiers);
    ExpectFrame(ChildFrame(design, 0), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    // Resizing with Shift also reports operation 9, unlike an edge dragged with the mouse.
    EXPECT_EQ(user.calls, c.changes ? (strings{"OnAdjustFrame 9", "OnImageChanged", "OnSelectionChanged"}) : strings{});
}

constexpr TQyvFrame Abstract(double x, double y, double width, double height)
{
    return TQyvFrame{qyvImage::kUnitAbstract, x, y, width, height, 0.0};
}

// One step is 0.1 here. Widening from 2 to 2.1 moves the centre by half a step to 5.05, so the
// left edge stays at 4. Narrowing 0.05 by a step would give a negative width, so that key does
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, CompositeKeyTest,
    testing::Values(
        KeyCase{"RightNudgesOneStep", Qt::Key_Right, Qt::NoModifier, Abstract(5, 5, 2, 2), Abstract(5.1, 5, 2, 2), true},
        KeyCase{"ControlRightNudgesTenSteps", Qt::Key_Right, Qt::ControlModifier, Abstract(5, 5, 2, 2), Abstract(6, 5, 2, 2), true},
        KeyCase{"UpNudgesUpwards", Qt::Key_Up, Qt::NoModifier, Abstract(5, 5, 2, 2), Abstract(5, 4.9, 2, 2), true},
        KeyCase{"ShiftRightWidensKeepingTheLeftEdge", Qt::Key_Right, Qt::ShiftModifier, Abstract(5, 5, 2, 2),
                Abstract(5.05, 5, 2.1, 2), true},
        KeyCase{"ShiftLeftLeavesANarrowItem", Qt::Key_Left, Qt::ShiftModifier, Abstract(5, 5, 0.05, 2),
                Abstract(5, 5, 0.05, 2), false}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(CompositeControlTest, TabStepsThroughTheItemsDownwardsAndWraps)
{
    ShowMillimetreDesign({Millimetres(20, 20, 10, 10), Millimetres(50, 50, 10, 10), Millimetres(80, 80, 10, 10)});
    // Tab goes to the next lower index and wraps from 0 to the highest; Shift reverses this and
    // wraps from 3 to 0. With nothing selected the first Tab takes the composite.
    const std::vector<std::pair<Qt::KeyboardModifiers, std::int32_t>> steps{
        {Qt::NoModifier, 0}, {Qt::NoModifier, 3}, {Qt::NoModifier, 2}, {Qt::ShiftModifier, 3}, {Qt::ShiftModifier, 0}};
    for (const auto& [modifiers, index] : steps) {
        Key(Qt::Key_Tab, modifiers);
        EXPECT_EQ(SelectedIndexes(), std::vector<std::int32_t>{index});
    }
    // The parentheses pick the count constructor: one call for each key press, and no other.
    EXPECT_EQ(user.calls, strings(steps.size(), "OnSelectionChanged"));
}

TEST_F(CompositeControlTest, ControlClickCyclesDownAStackAndWraps)
{
    ShowMillimetreDesign({Millimetres(50, 50, 30, 30), Millimetres(50, 50, 20, 20), Millimetres(50, 50, 10, 10)});
    Click(Pixel(50, 50));
    EXPECT_EQ(SelectedIndexes(), std::vector<std::int32_t>{3});
    // The composite lies under the point too, so the cycle passes through 0 before it returns to
    // the top item.
    for (const std::int32_t next : {2, 1, 0, 3}) {
        Click(Pixel(50, 50), Qt::ControlModifier);
        EXPECT_EQ(SelectedIndexes(), std::vector<std::int32_t>{next});
    }
    // With Shift as well the next item under the point joins the selection.
    Click(Pixel(50, 50), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(SelectedIndexes(), (std::vector<std::int32_t>{3, 2}));
}

TEST_F(CompositeControlTest, ControlShiftClickNeverAddsAnItemTwice)
{
    // Three elements stacked over the page's top-left corner: the point lies in the grey
    // margin, so the composite itself is never under it.
    ShowMillimetreDesign({Millimetres(0, 0, 30, 30), Millimetres(0, 0, 20, 20), Millimetres(0, 0, 10, 10)});
    const QPoint outside = Pixel(-1, -1);
    // Starts from the top item alone. The first two clicks add 2 and 1; the third finds nothing
    // left to add and must keep the selection as it is.
    control->SelectItems({Item(3).Get()});
    for (const auto& expected : {std::vector<std::int32_t>{3, 2}, std::vector<std::int32_t>{3, 2, 1},
                                 std::vector<std::int32_t>{3, 2, 1}}) {
        Click(outside, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(SelectedIndexes(), expected);
    }
}

TEST_F(CompositeControlTest, BackgroundPressSelectsTheRootAndMarqueeNeverTakesIt)
{
    ShowMillimetreDesign({Millimetres(30, 30, 40, 20), Millimetres(70, 80, 10, 10)});
    // The point lies outside both items but on the page, so the composite is selected and a
    // marquee starts.
    Press(Pixel(80, 50));
    EXPECT_EQ(SelectedIndexes(), std::vector<std::int32_t>{0});
    EXPECT_EQ(control->DragFrame().GetMode(), 2);
    EXPECT_EQ(control->Operation(), 2);
    // The marquee holds the first item's centre and the composite's, not the second's.
    Move(Pixel(1, 1));
    // The drag runs up and to the left, yet the rectangle is normalised. At 4 pixels per
    // millimetre, 79 by 49 mm gives 316 by 196.
    EXPECT_EQ(control->MarqueeRect(), QRect(Pixel(1, 1), QSize(316, 196)));
    Release(Pixel(1, 1));
    EXPECT_EQ(SelectedIndexes(), std::vector<std::int32_t>{1});
    EXPECT_EQ(control->DragFrame().GetMode(), 1);
    EXPECT_EQ(control->Operation(), 0);
    // The second selection call comes from the release. A marquee logs neither a drag start nor a
    // drag end.
    EXPECT_EQ(user.calls, (strings{"OnMouseDown", "OnSelectionChanged", "OnSelectionChanged"}));

    // A press in the grey margin hits nothing and empties the selection.
    Press(QPoint(15, 15));
    EXPECT_TRUE(control->GetSelectedItems().empty());
    EXPECT_EQ(control->Operation(), 2);
    Release(QPoint(15, 15));
}

TEST_F(CompositeControlTest, ShiftClickTogglesAnItemButNeverMixesItWithTheRoot)
{
    ShowMillimetreDesign({Millimetres(30, 30, 40, 20), Millimetres(75, 30, 30, 20)});
    Click(Pixel(30, 30));
    Click(Pixel(75, 30), Qt::ShiftModifier);
    // The second Shift click on item 1 takes it out again and leaves item 2.
    Click(Pixel(30, 30), Qt::ShiftModifier);
    EXPECT_EQ(SelectedIndexes(), std::vector<std::int32_t>{2});
    Click(Pixel(50, 80));
    EXPECT_EQ(SelectedIndexes(), std::vector<std::int32_t>{0});
    // While the composite is selected, a Shift click on an item changes nothing.
    Click(Pixel(75, 30), Qt::ShiftModifier);
    EXPECT_EQ(SelectedIndexes(), std::vector<std::int32_t>{0});
}

TEST_F(CompositeControlTest, CreateModeDrawsABandTheHostReadsInCompositeUnits)
{
    ShowMillimetreDesign({});
    control->SetCreateMode(1);
    // In mode 2 a press without any modifier draws the band.
    control->SetCreateMode(2);
    Press(Pixel(10, 20));
    Move(Pixel(30, 25));
    Release(Pixel(40, 30));
    EXPECT_EQ(user.calls, (strings{"OnMouseDown", "OnRubberBandStart", "OnRubberBandMove", "OnRubberBandEnd"}));
    const TQyvFrame band = control->GetRubberBandFrame();
    EXPECT_EQ(band.unit, qyvImage::kUnitMillimetres);
    // The point of the release counts, not the last move: x 10 to 40 and y 20 to 30 give centre
    // 25, 25 and size 30 by 10.
    ExpectFrame(band, 25, 25, 30, 10);
    control->ResetRubberBand();
    EXPECT_EQ(control->GetRubberBandFrame().unit, 0);
}

TEST_F(CompositeControlTest, ControlKeyAloneUpdatesTheCursor)
{
    ShowMillimetreDesign({});
    // Copies of a pixmap share its cache key, so equal keys mean the same cursor picture.
    const auto showing = [&](const QCursor& cursor) {
        return control->cursor().pixmap().cacheKey() == cursor.pixmap().cacheKey();
    };
    control->SetCreateMode(1);
    EXPECT_TRUE(showing(control->ArrowCursor()));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(control.get(), &press);
    EXPECT_TRUE(showing(control->CreateCursor()));
    // Create mode ends while Control still counts as held, and the release must bring the arrow
    // back.
    control->SetCreateMode(0);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(control.get(), &release);
    EXPECT_TRUE(showing(control->ArrowCursor()));
}

TEST_F(CompositeControlTest, HoverOverAHandleShowsItsSizingCursor)
{
    ShowMillimetreDesign({Millimetres(30, 30, 40, 20)});
    Click(Pixel(30, 30));
    // The item spans 10 to 50 by 20 to 40, so the points are the middle of its right edge, its top
    // left corner, the middle of its top edge and its inside.
    for (const auto& [point, shape] : {std::pair{Pixel(50, 30), Qt::SizeHorCursor}, std::pair{Pixel(10, 20), Qt::SizeFDiagCursor},
                                       std::pair{Pixel(30, 20), Qt::SizeVerCursor}, std::pair{Pixel(30, 30), Qt::SizeAllCursor}}) {
        Move(point);
        EXPECT_EQ(control->cursor().shape(), shape);
    }
}

} // namespace
} // namespace compositetest
