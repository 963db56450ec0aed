// The curve editor under the mouse: dragging, adding and removing points, the end points held
// at their input levels, inner points kept in order, each curve on its own, and the table
// handed back in the mode it came in.
#include "curvedrag.h"

#include "render/luts/lutcurveeditor.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using qyvImage::LutObject;

class LutCurveEditorTest : public testing::Test {
protected:
    LutCurveEditorTest()
    {
        // Room for a pixel a level at least, so that every level can be pointed at.
        editor.resize(420, 460);
        editor.show();
    }

    void Press(Qt::MouseButton button, const QPoint& levels)
    {
        QTest::mousePress(&editor, button, Qt::NoModifier, editor.PositionOf(levels));
    }

    CLutCurveEditor editor;
};

TEST_F(LutCurveEditorTest, ShowsNothingAndTakesNoPointUntilGivenATable)
{
    EXPECT_FALSE(editor.HasTable());
    Press(Qt::LeftButton, {128, 200});
    EXPECT_EQ(editor.Points(0).size(), 2u);
    EXPECT_FALSE(editor.IsModified());
}

TEST_F(LutCurveEditorTest, GivesBackAnUneditedTableByteForByteInItsMode)
{
    LutObject::Curves curves{};
    for (std::size_t k = 0; k < 4; ++k)
        for (std::size_t x = 0; x < 256; ++x)
            curves[k][x] = std::uint8_t((x * (k + 1) * 37 + k) % 256);
    LutObject table(curves);
    table.SetMode(LutObject::kOutputMode);
    editor.SetTable(table);
    EXPECT_TRUE(editor.HasTable());
    EXPECT_FALSE(editor.IsModified());
    const LutObject back = editor.GetTable();
    EXPECT_EQ(back.GetCurves(), curves);
    EXPECT_EQ(back.GetMode(), LutObject::kOutputMode);
}

struct MouseCase {
    std::string name;
    // The curve in front while the mouse works.
    int curve;
    // A point added first, by a press beside the curve and a release at once.
    QPoint added;
    // Then a drag: pressed at, released at.
    QPoint from;
    QPoint to;
    // The points of the front curve after it.
    LutCurvePoints expected;
};

class LutCurveEditorMouse : public LutCurveEditorTest, public testing::WithParamInterface<MouseCase> {};

TEST_P(LutCurveEditorMouse, MovesOnlyThePointsOfTheFrontCurveAndKeepsThemInOrder)
{
    const MouseCase& c = GetParam();
    editor.SetTable(LutObject());
    editor.CurveBox()->setCurrentIndex(c.curve);
    ASSERT_EQ(editor.CurrentCurve(), c.curve);
    QSignalSpy edited(&editor, &CLutCurveEditor::edited);
    Press(Qt::LeftButton, c.added);
    QTest::mouseRelease(&editor, Qt::LeftButton, Qt::NoModifier, editor.PositionOf(c.added));
    DragOnCurve(editor, c.from, c.to);
    ASSERT_GE(editor.PositionOf({255, 0}).x() - editor.PositionOf({0, 0}).x(), 255);
    const LutCurvePoints& expected = c.expected;
    EXPECT_EQ(editor.Points(c.curve), expected);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_GE(edited.count(), 2);
    const LutObject table = editor.GetTable();
    EXPECT_EQ(table.GetCurves()[std::size_t(c.curve)], CurveOfPoints(expected));
    for (int other = 0; other < 4; ++other) {
        if (other != c.curve) {
            EXPECT_EQ(editor.Points(other), (LutCurvePoints{{0, 0}, {255, 255}})) << "curve " << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LutCurveEditorMouse,
    testing::Values(
        MouseCase{"AddedPointDraggedUp", 0, {128, 128}, {128, 128}, {100, 200}, {{0, 0}, {100, 200}, {255, 255}}},
        // An inner point dragged past its neighbour stops one level short of it.
        MouseCase{"InnerPointStopsBeforeItsNeighbour", 1, {100, 100}, {100, 100}, {255, 40},
                  {{0, 0}, {254, 40}, {255, 255}}},
        // The end points move only up and down.
        MouseCase{"EndPointKeepsItsInputLevel", 2, {128, 128}, {0, 0}, {60, 90}, {{0, 90}, {128, 128}, {255, 255}}},
        MouseCase{"LastPointDraggedDown", 3, {64, 64}, {255, 255}, {200, 10}, {{0, 0}, {64, 64}, {255, 10}}}),
    [](const testing::TestParamInfo<MouseCase>& info) { return info.param.name; });

TEST_F(LutCurveEditorTest, AClickBesideAPointWithoutMovingChangesNothing)
{
    editor.SetTable(LutObject());
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, editor.PositionOf({255, 255}) + QPoint(-3, 3));
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(editor.Points(0), (LutCurvePoints{{0, 0}, {255, 255}}));
}

TEST_F(LutCurveEditorTest, RightButtonRemovesAnInnerPointButNoEndPoint)
{
    editor.SetTable(LutObject());
    Press(Qt::LeftButton, {128, 60});
    QTest::mouseRelease(&editor, Qt::LeftButton, Qt::NoModifier, editor.PositionOf({128, 60}));
    ASSERT_EQ(editor.Points(0).size(), 3u);
    Press(Qt::RightButton, {0, 0});
    Press(Qt::RightButton, {255, 255});
    EXPECT_EQ(editor.Points(0).size(), 3u);
    Press(Qt::RightButton, {128, 60});
    EXPECT_EQ(editor.Points(0), (LutCurvePoints{{0, 0}, {255, 255}}));
}

TEST_F(LutCurveEditorTest, ANewTableForgetsTheEditsAndShowsTheCommonCurve)
{
    editor.SetTable(LutObject());
    editor.SetCurrentCurve(2);
    Press(Qt::LeftButton, {128, 30});
    QTest::mouseRelease(&editor, Qt::LeftButton, Qt::NoModifier, editor.PositionOf({128, 30}));
    ASSERT_TRUE(editor.IsModified());
    editor.SetTable(LutObject());
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(editor.CurrentCurve(), 0);
    EXPECT_EQ(editor.CurveBox()->currentIndex(), 0);
    EXPECT_EQ(editor.Points(2).size(), 2u);
}

} // namespace
