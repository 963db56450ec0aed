// The snap grid's spacing, subdivisions, marks and snapping, and the rulers' ticks, as the
// composite control works them out from the screen's resolution and the composite's scale.

#include "foundation/graphics/designersettings.h"
#include "images/composite/compositegrid.h"
#include "images/composite/rulerticks.h"
#include "imaging/units.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using qyvImage::TQyvSize;

struct GridCase {
    std::string name;
    TQyvSize size;
    // Pixels per composite unit on both axes.
    double scale;
    int subdivisions; // GridAbsoluteSubdivisions, with GridAbsoluteAuto off when not 0
    bool automatic;
    bool empty;
    double spacing;
    float pixelsPerLine;
    std::uint32_t parts;
};

class GridSpecTest : public testing::TestWithParam<GridCase> {};

TEST_P(GridSpecTest, SpacingFollowsTheScreen)
{
    const GridCase& c = GetParam();
    DesignerSettings settings;
    settings.GridAbsoluteAuto = c.automatic;
    settings.GridAbsoluteUnits = 1; // centimetres
    settings.GridAbsoluteSpacing = 0.5f;
    settings.GridAbsoluteSubdivisions = c.subdivisions;
    const GridSpec grid = MakeGridSpec(settings, false, c.size, 96, 96, c.scale, c.scale);
    ASSERT_EQ(grid.IsEmpty(), c.empty);
    if (c.empty)
        return;
    EXPECT_EQ(grid.unit, c.size.unit);
    for (const SnapGridAxis* axis : {&grid.x, &grid.y}) {
        EXPECT_DOUBLE_EQ(axis->spacing, c.spacing);
        EXPECT_FLOAT_EQ(axis->pixelsPerLine, c.pixelsPerLine);
        EXPECT_EQ(axis->subdivisions, c.parts);
        EXPECT_DOUBLE_EQ(axis->subSpacing, c.spacing / c.parts);
        EXPECT_FLOAT_EQ(axis->pixelsPerSubdivision, c.pixelsPerLine / c.parts);
    }
}

const TQyvSize kMillimetres{qyvImage::kUnitMillimetres, 100.0, 100.0, 0.0};

INSTANTIATE_TEST_SUITE_P(
    Grids, GridSpecTest,
    testing::Values(
        // 10 mm a line is 10 pixels, under half a centimetre (18.9): doubled once.
        GridCase{"AutomaticMillimetresDoubleToTwentyMillimetres", kMillimetres, 1.0, 0, true, false, 20.0, 20.0f, 2},
        // Five millimetres of centimetre spacing at 4 pixels a millimetre: 20 pixels, room
        // for five subdivisions of four pixels, not eight.
        GridCase{"SubdivisionsKeepFourPixels", kMillimetres, 4.0, 8, false, false, 5.0, 20.0f, 5},
        // A stored count of no subdivisions stands for one part, not a division by zero.
        GridCase{"NoSubdivisionsIsOnePart", kMillimetres, 4.0, 0, false, false, 5.0, 20.0f, 1},
        GridCase{"LinesUnderAPixelHaveNoGrid", kMillimetres, 0.05, 0, true, true, 0.0, 0.0f, 0},
        GridCase{"TwipsHaveNoGrid", TQyvSize{qyvImage::kUnitTwips, 1440.0, 1440.0, 0.0}, 1.0, 0, true, true, 0.0, 0.0f, 0},
        GridCase{"RelativeHasNoGrid", TQyvSize{qyvImage::kUnitRelative, 1.0, 1.0, 0.0}, 400.0, 0, true, true, 0.0, 0.0f, 0}),
    [](const testing::TestParamInfo<GridCase>& info) { return info.param.name; });

struct SnapCase {
    std::string name;
    int offset; // pixels from the layout's edge
    int snapped;
    double units;
};

class SnapTest : public testing::TestWithParam<SnapCase> {};

TEST_P(SnapTest, PointGoesToTheNearestSubdivision)
{
    // 20 pixels a line of 20 mm, two subdivisions of 10 pixels.
    SnapGridAxis axis{20.0f, 10.0f, 20.0, 10.0, 2};
    constexpr int kEdge = 50;
    int coordinate = kEdge + GetParam().offset;
    EXPECT_DOUBLE_EQ(SnapCoordinate(axis, kEdge, coordinate), GetParam().units);
    EXPECT_EQ(coordinate, kEdge + GetParam().snapped);
}

INSTANTIATE_TEST_SUITE_P(Snapping, SnapTest,
                         testing::Values(SnapCase{"PastHalfGoesToTheSubdivision", 7, 10, 10.0},
                                         SnapCase{"ExactlyHalfStays", 5, 0, 0.0},
                                         SnapCase{"LastSubdivisionRollsToTheNextLine", 17, 20, 20.0},
                                         SnapCase{"OnALineStays", 40, 40, 40.0},
                                         SnapCase{"LeftOfTheEdgeIsNegative", -7, -10, -10.0},
                                         SnapCase{"FarLeftRollsToALine", -17, -20, -20.0}),
                         [](const testing::TestParamInfo<SnapCase>& info) { return info.param.name; });

TEST(GridMarksTest, MarksCoverTheLayoutRowByRow)
{
    GridSpec grid;
    grid.unit = qyvImage::kUnitMillimetres;
    grid.x = grid.y = SnapGridAxis{20.0f, 10.0f, 20.0, 10.0, 2};
    const GridMarks marks = MakeGridMarks(grid, qyvImage::DeviceRect{10, 10, 50, 50});
    // Lines at 10 and 30 both ways; subdivisions at 20 and 40 along rows and columns.
    EXPECT_EQ(marks.main, (std::vector<QPoint>{{10, 10}, {30, 10}, {10, 30}, {30, 30}}));
    ASSERT_FALSE(marks.subdivisions.empty());
    EXPECT_EQ(marks.subdivisions[0], QPoint(19, 9));
    EXPECT_EQ(marks.subdivisions[1], QPoint(20, 10));
    // Every subdivision is two pixels diagonally apart, none beyond the right edge.
    ASSERT_EQ(marks.subdivisions.size() % 2, 0u);
    for (std::size_t index = 0; index < marks.subdivisions.size(); index += 2) {
        EXPECT_EQ(marks.subdivisions[index + 1] - marks.subdivisions[index], QPoint(1, 1));
        EXPECT_LE(marks.subdivisions[index + 1].x(), 50);
        EXPECT_LT(marks.subdivisions[index + 1].y(), 50);
    }
}

TEST(RulerTicksTest, InchStepsDoubleUntilHalfAnInchApart)
{
    // 20 pixels an inch at 96 dpi: steps of 2 (40 pixels) are still under 48, 4 (80) are not.
    const RulerTicks ticks = RulerTicksInch(96, 20.0, 200.0);
    EXPECT_EQ(ticks.step, 4);
    ASSERT_GE(ticks.heights.size(), 16u);
    const std::vector<int> firstUnit(ticks.heights.begin(), ticks.heights.begin() + 16);
    EXPECT_EQ(firstUnit, (std::vector<int>{100, 13, 25, 13, 50, 13, 25, 13, 75, 13, 25, 13, 50, 13, 25, 13}));
    EXPECT_EQ(ticks.positions[1], 5);
    EXPECT_EQ(ticks.positions[16], 80);
    EXPECT_EQ(ticks.positions.back(), 200);
}

TEST(RulerTicksTest, MetricKeepsItsStepAndTheMiddleTable)
{
    // 30 pixels a centimetre is over half a centimetre (18.9) at 96 dpi, under 40.
    const RulerTicks ticks = RulerTicksMetric(96, 30.0, 90.0);
    EXPECT_EQ(ticks.step, 1);
    EXPECT_EQ(ticks.heights, (std::vector<int>{100, 50, 100, 50, 100, 50, 100}));
    EXPECT_EQ(ticks.positions, (std::vector<int>{0, 15, 30, 45, 60, 75, 90}));
}

TEST(RulerTicksTest, UnitsUnderAPixelOrNoLengthHaveNoTicks)
{
    for (const RulerTicks& ticks : {RulerTicksInch(96, 0.5, 100.0), RulerTicksMetric(96, 10.0, 0.0),
                                    RulerTicksMetric(96, std::numeric_limits<double>::infinity(), 100.0)}) {
        EXPECT_EQ(ticks.step, 0);
        EXPECT_TRUE(ticks.positions.empty());
    }
}

} // namespace
