/*
 * Checks the outline, hit test and painting of CDragFrame, and the free rectangle functions that
 * go with it. Outline tests change a frame and a plain list of boxes in step, work out the
 * expected lines from the list and compare them after a change, order included. Hit and zone tests
 * are tables of points with the number expected there: 1 to 8 run clockwise from the top left, 9
 * is the centre, and a hit test gives 0 for no handle. Painting tests start from white, so that
 * inverted pixels turn black and a second drawing restores them.
 */
#include "shell/controls/dragframe.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using LINE = CDragFrame::LINE;

// The outline worked out from scratch: every edge of every box and of the box around them,
// joined where collinear edges overlap or touch.
std::vector<LINE> ExpectedOutline(const std::vector<QRect>& rects)
{
    // front() below needs at least one box; without boxes there is no union and so no line.
    if (rects.empty())
        return {};
    QRect all = rects.front();
    for (const QRect& rect : rects)
        all = all.united(rect);
    // The union joins the list as one more box. With a single box it repeats that box, and the
    // merging folds the doubled edges into one.
    std::vector<QRect> boxes = rects;
    boxes.push_back(all);
    std::map<int, std::vector<std::pair<int, int>>> rows;
    std::map<int, std::vector<std::pair<int, int>>> columns;
    for (const QRect& box : boxes) {
        // r and b lie one past the last pixel, so the spans are half open while the lines sit on
        // real pixels. QRect(10, 20, 30, 40) gives rows 20 and 59 with span 10 to 40, and columns
        // 10 and 39 with span 20 to 60.
        const int l = box.x(), t = box.y(), r = box.x() + box.width(), b = box.y() + box.height();
        rows[t].push_back({l, r});
        rows[b - 1].push_back({l, r});
        columns[l].push_back({t, b});
        columns[r - 1].push_back({t, b});
    }
    const auto merged = [](std::vector<std::pair<int, int>> spans) {
        // Sorted by start, a span can only join the last one in joined, so one pass is enough.
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<int, int>> joined;
        for (const auto& span : spans) {
            // Equality counts as touching: {5, 6} and {6, 7} become {5, 7}. The max matters when a
            // span lies inside the one before, as {10, 20} in {0, 40}, which must not shorten it.
            if (!joined.empty() && span.first <= joined.back().second)
                joined.back().second = std::max(joined.back().second, span.second);
            else
                joined.push_back(span);
        }
        return joined;
    };
    // Horizontal lines by rising y come first, then vertical ones by rising x, each row or column
    // sorted by start. The comparison with GetLines is exact, so the frame has to keep this order.
    std::vector<LINE> lines;
    for (const auto& [y, spans] : rows) {
        for (const auto& [a, b] : merged(spans))
            lines.push_back(LINE{a, y, b, y});
    }
    for (const auto& [x, spans] : columns) {
        for (const auto& [a, b] : merged(spans))
            lines.push_back(LINE{x, a, x, b});
    }
    return lines;
}

int HorizontalCount(const std::vector<LINE>& lines)
{
    // A vertical line covers at least one pixel, so its y1 and y2 differ and it is not counted.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const LINE& line) { return line.y1 == line.y2; }));
}

// A frame together with the boxes it should hold, changed alike.
class FrameModel {
public:
    CDragFrame frame{CDragFrame::kInvertedHandles};
    std::vector<QRect> rects;

    void Add(const QRect& rect)
    {
        frame.AddRect(rect);
        // The frame is given the empty box too, but the list leaves it out; the comparison then
        // shows that the frame ignores it.
        if (!rect.isEmpty())
            rects.push_back(rect);
    }
    void Remove(const QRect& rect)
    {
        frame.RemoveRect(rect);
        // Only the first equal box goes, so a box added twice is still held after one removal.
        const auto found = std::find(rects.begin(), rects.end(), rect);
        if (found != rects.end())
            rects.erase(found);
    }
    void ExpectConsistent() const
    {
        const std::vector<LINE> expected = ExpectedOutline(rects);
        EXPECT_EQ(frame.GetLines(), expected);
        EXPECT_EQ(frame.GetHorzCount(), HorizontalCount(expected));
    }
};

struct Step {
    bool add;
    QRect rect;
};

struct OutlineCase {
    const char* name;
    std::vector<Step> steps;
};

class DragFrameOutline : public testing::TestWithParam<OutlineCase> {};

TEST_P(DragFrameOutline, HoldsTheMergedEdgesOfItsBoxes)
{
    FrameModel model;
    for (const Step& step : GetParam().steps) {
        if (step.add)
            model.Add(step.rect);
        else
            model.Remove(step.rect);
        // Compared after each step, so that an error a later step would cover up is still seen.
        model.ExpectConsistent();
    }
}

const QRect kLeft(0, 0, 10, 10);
const QRect kRightSharing(9, 0, 10, 10); // its left column is kLeft's right column
const QRect kBig(0, 0, 40, 30);
const QRect kInner(10, 10, 10, 10);
const QRect kOutside(30, 20, 20, 20);

// In RemoveBorderBoxShrinks the union grows to 50 by 40 with kOutside and has to come back to 40
// by 30. The "NotThere" cases remove a box that was not added, which must leave the outline as it
// was.
INSTANTIATE_TEST_SUITE_P(Cases, DragFrameOutline,
    testing::Values(OutlineCase{"OneBox", {{true, QRect(10, 20, 30, 40)}}},
        OutlineCase{"SharedEdge", {{true, kLeft}, {true, kRightSharing}}},
        OutlineCase{"BoxInsideTheUnion", {{true, kBig}, {true, kInner}}},
        OutlineCase{"BoxStickingOut", {{true, kBig}, {true, kInner}, {true, kOutside}}},
        OutlineCase{"StickingOutOnEverySide", {{true, kInner}, {true, QRect(-5, -5, 50, 50)}}},
        OutlineCase{"RemoveInnerBox", {{true, kBig}, {true, kInner}, {false, kInner}}},
        OutlineCase{"RemoveInnerBoxNotThere", {{true, kBig}, {true, kInner}, {false, QRect(12, 12, 5, 5)}}},
        OutlineCase{"RemoveBorderBoxShrinks", {{true, kBig}, {true, kOutside}, {false, kOutside}}},
        OutlineCase{"RemoveBorderBoxNotThere", {{true, kInner}, {true, kOutside}, {false, QRect(30, 20, 5, 5)}}},
        OutlineCase{"RemoveOnlyBox", {{true, kInner}, {false, kInner}}},
        OutlineCase{"DuplicateRemovedOnce", {{true, kInner}, {true, kInner}, {true, kOutside}, {false, kInner}}},
        OutlineCase{"EmptyBoxIgnored", {{true, QRect(5, 5, 0, 10)}, {true, kInner}, {true, QRect(3, 3, 4, -1)}}},
        OutlineCase{"OnePixelBoxes", {{true, QRect(5, 5, 1, 1)}, {true, QRect(6, 5, 1, 1)}, {false, QRect(5, 5, 1, 1)}}}),
    [](const testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

TEST(DragFrame, StaysConsistentThroughManyChanges)
{
    FrameModel model;
    // A fixed seed repeats the same changes on each run of one build, so a failure can be
    // reproduced.
    std::mt19937 random(20240611);
    // Times three, places run from 0 to 36 and sizes from 3 to 18. On so coarse a grid edges often
    // coincide, touch or overlap, which is where merging can go wrong.
    std::uniform_int_distribution<int> place(0, 12);
    std::uniform_int_distribution<int> size(1, 6);
    for (int i = 0; i < 400; ++i) {
        // The test for an empty list comes first: it forces an add, and it keeps the modulo by
        // size() below from dividing by zero.
        const bool remove = !model.rects.empty() && random() % 3 == 0;
        if (remove) {
            // Taken by value, because Remove erases from the same vector and a reference into it
            // would change or dangle.
            const QRect rect = model.rects[random() % model.rects.size()];
            model.Remove(rect);
        } else {
            model.Add(QRect(place(random) * 3, place(random) * 3, size(random) * 3, size(random) * 3));
        }
        model.ExpectConsistent();
        // The expectations in ExpectConsistent only record a failure, so the loop has to ask and
        // stop at the first bad change.
        if (::testing::Test::HasFailure())
            FAIL() << "after change " << i;
    }
}

TEST(DragFrame, SharedEdgeIsOneSegment)
{
    CDragFrame frame(0);
    frame.AddRect(kLeft);
    frame.AddRect(kRightSharing);
    const auto onColumn9 = std::count_if(frame.GetLines().begin(), frame.GetLines().end(),
        [](const LINE& line) { return line.x1 == 9 && line.x2 == 9; });
    EXPECT_EQ(onColumn9, 1);
    // Top edges 0 to 10 and 9 to 19 join with the union's into 0 to 19. The extra parentheses keep
    // the macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ(frame.GetLines().front(), (LINE{0, 0, 19, 0}));
}

TEST(DragFrame, BoxInsideLeavesUnionAndHandles)
{
    CDragFrame frame(1);
    frame.AddRect(kBig);
    frame.AddRect(kInner);
    EXPECT_EQ(frame.GetUnion(), kBig);
    // The last pixel of kBig lies in its bottom-right square, so the inner box has not moved the
    // handles.
    EXPECT_EQ(frame.HitTest(QPoint(39, 29)), 5);
}

TEST(DragFrame, ResetAndRemovingTheOnlyBoxEmptyIt)
{
    CDragFrame frame(1);
    frame.AddRect(kInner);
    // Not a box the frame holds, so the union must stay as it is.
    frame.RemoveRect(kBig);
    EXPECT_EQ(frame.GetUnion(), kInner);
    frame.RemoveRect(kInner);
    EXPECT_TRUE(frame.GetUnion().isEmpty());
    EXPECT_TRUE(frame.GetLines().empty());
    EXPECT_EQ(frame.HitTest(QPoint(0, 0)), 0);
    frame.AddRect(kInner);
    frame.AddRect(kBig);
    frame.Reset();
    EXPECT_TRUE(frame.GetLines().empty());
    EXPECT_EQ(frame.GetHorzCount(), 0);
}

struct HitCase {
    const char* name;
    std::vector<QRect> rects;
    QPoint point;
    int expected;
};

class DragFrameHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(DragFrameHitTest, FindsTheHandleUnderThePoint)
{
    CDragFrame frame(1);
    for (const QRect& rect : GetParam().rects)
        frame.AddRect(rect);
    EXPECT_EQ(frame.HitTest(GetParam().point), GetParam().expected);
}

// One box: left 10, top 20, right 40, bottom 60; middles 25 and 40.
const std::vector<QRect> kOne{QRect(10, 20, 30, 40)};
// Two boxes whose union is the same.
const std::vector<QRect> kTwo{QRect(10, 20, 10, 10), QRect(30, 50, 10, 10)};

// The squares reach three pixels to either side of an edge pixel: 7 to 13 around left 10, and 36
// to 42 around 39, the last column before right 40. Two boxes share the handles of their union, so
// (25, 40) is the centre though neither box contains it. In the 4 by 4 frame squares overlap at
// (0, 0) and the lowest number wins.
INSTANTIATE_TEST_SUITE_P(Cases, DragFrameHitTest,
    testing::Values(HitCase{"TopLeft", kOne, QPoint(10, 20), 1}, HitCase{"TopLeftSquareEnd", kOne, QPoint(13, 23), 1},
        HitCase{"JustOutsideTopLeft", kOne, QPoint(14, 20), 0}, HitCase{"TopMiddle", kOne, QPoint(25, 17), 2},
        HitCase{"TopRight", kOne, QPoint(36, 20), 3}, HitCase{"RightMiddle", kOne, QPoint(42, 40), 4},
        HitCase{"BottomRight", kOne, QPoint(42, 62), 5}, HitCase{"BottomMiddle", kOne, QPoint(25, 56), 6},
        HitCase{"BottomLeft", kOne, QPoint(7, 59), 7}, HitCase{"LeftMiddle", kOne, QPoint(8, 43), 8},
        HitCase{"Centre", kOne, QPoint(25, 40), 9}, HitCase{"Inside", kOne, QPoint(20, 30), 0},
        HitCase{"TwoBoxesTopLeft", kTwo, QPoint(10, 20), 1}, HitCase{"TwoBoxesBottomRight", kTwo, QPoint(39, 59), 5},
        HitCase{"TwoBoxesCentre", kTwo, QPoint(25, 40), 9},
        HitCase{"SmallFramePrefersLowerNumber", {QRect(0, 0, 4, 4)}, QPoint(0, 0), 1},
        HitCase{"EmptyFrame", {}, QPoint(0, 0), 0}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

struct ZoneCase {
    const char* name;
    QRect rect;
    QPoint point;
    int expected;
};

class RectHitZoneCases : public testing::TestWithParam<ZoneCase> {};

TEST_P(RectHitZoneCases, NamesTheNinth)
{
    EXPECT_EQ(RectHitZone(GetParam().rect, GetParam().point), GetParam().expected);
}

const QRect kTen(0, 0, 10, 10);

// Width 10 splits into 3, 4 and 3, width 11 into 4, 3 and 4, and width 9 evenly. A point outside
// takes the nearest zone. In OffsetRect the point is (3, 7) from the corner: second column, third
// row, so 6.
INSTANTIATE_TEST_SUITE_P(Cases, RectHitZoneCases,
    testing::Values(ZoneCase{"FirstColumnEndsBefore3", kTen, QPoint(2, 0), 1},
        ZoneCase{"SecondColumnFrom3", kTen, QPoint(3, 0), 2}, ZoneCase{"SecondColumnTo6", kTen, QPoint(6, 0), 2},
        ZoneCase{"ThirdColumnFrom7", kTen, QPoint(7, 0), 3}, ZoneCase{"MiddleLeft", kTen, QPoint(0, 5), 8},
        ZoneCase{"Centre", kTen, QPoint(5, 5), 9}, ZoneCase{"MiddleRight", kTen, QPoint(9, 5), 4},
        ZoneCase{"BottomLeft", kTen, QPoint(0, 9), 7}, ZoneCase{"BottomMiddle", kTen, QPoint(5, 9), 6},
        ZoneCase{"BottomRight", kTen, QPoint(9, 9), 5}, ZoneCase{"OutsideAboveLeft", kTen, QPoint(-5, -5), 1},
        ZoneCase{"OutsideBelowRight", kTen, QPoint(50, 50), 5},
        ZoneCase{"RemainderTwoWidensFirst", QRect(0, 0, 11, 11), QPoint(3, 3), 1},
        ZoneCase{"RemainderTwoSecondEndsBefore7", QRect(0, 0, 11, 11), QPoint(7, 3), 3},
        ZoneCase{"RemainderZero", QRect(0, 0, 9, 9), QPoint(6, 0), 3},
        ZoneCase{"OffsetRect", QRect(100, 200, 10, 10), QPoint(103, 207), 6}),
    [](const testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

TEST(RectHandlePoint, GivesCornersMiddlesAndCentre)
{
    const QRect rect(10, 20, 30, 40);
    // Handles 0 and 10 are out of range and give (0, 0). The middles are 10 + 30 / 2 = 25 and 20 +
    // 40 / 2 = 40; right and bottom are 40 and 60, one past the last pixel.
    const std::vector<QPoint> expected{QPoint(0, 0), QPoint(10, 20), QPoint(25, 20), QPoint(40, 20), QPoint(40, 40),
        QPoint(40, 60), QPoint(25, 60), QPoint(10, 60), QPoint(10, 40), QPoint(25, 40), QPoint(0, 0)};
    for (int handle = 0; handle <= 10; ++handle)
        EXPECT_EQ(RectHandlePoint(rect, handle), expected[static_cast<std::size_t>(handle)]) << "handle " << handle;
}

TEST(RectContainsPoint, ExcludesRightAndBottom)
{
    const QRect rect(10, 20, 30, 40);
    EXPECT_TRUE(RectContainsPoint(rect, QPoint(10, 20)));
    EXPECT_TRUE(RectContainsPoint(rect, QPoint(39, 59)));
    EXPECT_FALSE(RectContainsPoint(rect, QPoint(40, 30)));
    EXPECT_FALSE(RectContainsPoint(rect, QPoint(20, 60)));
    EXPECT_FALSE(RectContainsPoint(rect, QPoint(9, 30)));
}

QImage WhiteImage()
{
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void DrawOnto(QImage& image, const CDragFrame& frame)
{
    // The painter ends with this function, before the caller reads or compares the image.
    QPainter dc(&image);
    frame.Draw(dc);
}

bool IsBlack(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

TEST(DragFrameDrawing, InvertsTheOutlineOnceAndDrawingTwiceErases)
{
    CDragFrame frame(CDragFrame::kInvertedHandles);
    frame.AddRect(QRect(20, 20, 10, 10));
    frame.AddRect(QRect(29, 20, 10, 10));
    QImage image = WhiteImage();
    DrawOnto(image, frame);
    EXPECT_TRUE(IsBlack(image, 25, 20));  // top edge
    // Inverting the edge once for each box would turn this column white again, so it must be a
    // single merged line.
    EXPECT_TRUE(IsBlack(image, 29, 25));  // the shared column, inverted once
    EXPECT_FALSE(IsBlack(image, 33, 25)); // inside the second box
    // The union ends at pixel (38, 29), which puts this point off the outline but within the
    // square around that corner.
    EXPECT_TRUE(IsBlack(image, 40, 31));  // inside the bottom-right handle square
    DrawOnto(image, frame);
    // Inverting twice restores each pixel, so the whole image can be compared, handles included.
    EXPECT_EQ(image, WhiteImage());
}

TEST(DragFrameDrawing, OutlinedHandlesKeepTheirInside)
{
    CDragFrame frame(CDragFrame::kOutlinedHandles);
    frame.AddRect(QRect(20, 20, 20, 20)); // handle 5 square: 36..42 by 36..42
    QImage image = WhiteImage();
    DrawOnto(image, frame);
    EXPECT_TRUE(IsBlack(image, 42, 42));
    EXPECT_FALSE(IsBlack(image, 41, 41));
    // In mode 0 no handle is painted, and the outline ends at pixel 39, so (42, 42) stays white.
    frame.SetMode(0);
    QImage plain = WhiteImage();
    DrawOnto(plain, frame);
    EXPECT_FALSE(IsBlack(plain, 42, 42));
}

TEST(DragFrameDrawing, OverlayIsShownOverTheWindowAndTakenAway)
{
    QWidget window;
    window.resize(100, 80);
    // A filled white background makes the grabbed colours below predictable.
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    CDragFrame frame(CDragFrame::kInvertedHandles);
    frame.AddRect(QRect(20, 20, 30, 30));
    window.show();

    frame.Draw(&window);
    const auto overlays = window.findChildren<QWidget*>();
    // Has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(overlays.size(), 1);
    EXPECT_EQ(overlays.front()->geometry(), window.rect());
    const QImage shown = window.grab().toImage();
    // On the top edge, between the handle squares at 17 to 23 and 32 to 38, so the line itself is
    // seen.
    EXPECT_EQ(shown.pixel(30, 20), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(30, 30), qRgb(255, 255, 255));

    window.resize(120, 90);
    EXPECT_EQ(overlays.front()->geometry(), window.rect());

    frame.Draw(&window);
    // The second call takes the overlay away at once. The children are looked up afresh because
    // the pointer in overlays no longer refers to a live widget.
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(window.grab().toImage().pixel(30, 20), qRgb(255, 255, 255));
}

} // namespace
