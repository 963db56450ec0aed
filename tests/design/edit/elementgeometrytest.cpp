// Alignment and equal sizes on frames: which corner each edge takes, turned frames, and
// where a frame grows.
#include "design/elementgeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qyvImage::TQyvFrame;

// x and y give the centre of the frame, not a corner, and rotation counts whole turns, so 0.25 is
// a quarter turn.
TQyvFrame Frame(double x, double y, double width, double height, double rotation = 0.0)
{
    return TQyvFrame{qyvImage::kUnitInches, x, y, width, height, rotation};
}

// x and y are the expected centre. An edge of None leaves its axis alone, which is why each case
// changes just one of the two coordinates.
struct AlignCase {
    std::string name;
    TQyvFrame reference;
    TQyvFrame frame;
    AlignEdge horizontal;
    AlignEdge vertical;
    double x;
    double y;
};

class AlignedFrameTest : public testing::TestWithParam<AlignCase> {};

TEST_P(AlignedFrameTest, MovesTheCentreOnlyAndKeepsSizeAndRotation)
{
    const AlignCase& c = GetParam();
    const TQyvFrame moved = AlignedFrame(c.reference, c.frame, c.horizontal, c.vertical);
    // The centre gets a small tolerance, as a turned corner may carry rounding error. Size,
    // rotation and unit have to be carried over untouched, so they are compared exactly.
    EXPECT_NEAR(moved.x, c.x, 1e-9);
    EXPECT_NEAR(moved.y, c.y, 1e-9);
    EXPECT_EQ(moved.width, c.frame.width);
    EXPECT_EQ(moved.height, c.frame.height);
    EXPECT_EQ(moved.rotation, c.frame.rotation);
    EXPECT_EQ(moved.unit, c.frame.unit);
}

// The reference spans 40 to 60 across and 45 to 55 down. The other frame differs from it in both
// centre and size, so mixing up the two frames or the two axes gives a wrong number.
const TQyvFrame kReference = Frame(50, 50, 20, 10);
const TQyvFrame kOther = Frame(10, 30, 6, 4);

// In the quarter turn cases the frame's own first corner counts after turning, not the outermost
// point. The turned reference has that corner at x -5, and half of width 4 puts the centre at -3.
// The turned frame has it 10 below its centre, so meeting the reference's top at 19 needs y 9. The
// topmost point would have given 29.
INSTANTIATE_TEST_SUITE_P(Edges, AlignedFrameTest,
    testing::Values(
        // x - w/2 lands on the reference's 40.
        AlignCase{"Left", kReference, kOther, AlignEdge::Low, AlignEdge::None, 43, 30},
        // x + w/2 lands on 60.
        AlignCase{"Right", kReference, kOther, AlignEdge::High, AlignEdge::None, 57, 30},
        AlignCase{"CentredVertically", kReference, kOther, AlignEdge::Centre, AlignEdge::None, 50, 30},
        // y - h/2 lands on 45, y + h/2 on 55.
        AlignCase{"Top", kReference, kOther, AlignEdge::None, AlignEdge::Low, 10, 47},
        AlignCase{"Bottom", kReference, kOther, AlignEdge::None, AlignEdge::High, 10, 53},
        AlignCase{"CentredHorizontally", kReference, kOther, AlignEdge::None, AlignEdge::Centre, 10, 50},
        // A quarter turn puts the corner (-10, -5) of a 20 x 10 frame at (-5, 10).
        AlignCase{"LeftOfAQuarterTurnedReferenceUsesItsTurnedCorner", Frame(0, 0, 20, 10, 0.25), Frame(30, 0, 4, 2), AlignEdge::Low,
                  AlignEdge::None, -3, 0},
        AlignCase{"TopOfAQuarterTurnedFrameUsesItsOwnTurnedCorner", Frame(0, 20, 4, 2), Frame(0, 0, 20, 10, 0.25), AlignEdge::None,
                  AlignEdge::Low, 0, 9}),
    [](const testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

struct EqualCase {
    std::string name;
    EqualPart part;
    TQyvFrame expected;
};

class EqualisedFrameTest : public testing::TestWithParam<EqualCase> {};

TEST_P(EqualisedFrameTest, TakesThePartAndKeepsTheLowEdge)
{
    const EqualCase& c = GetParam();
    // The reference differs from the frame in width, height and angle at once, so a part copied
    // without being asked for shows up in the checks.
    const TQyvFrame equal = EqualisedFrame(Frame(0, 0, 30, 16, 0.125), Frame(100, 40, 10, 8), c.part);
    EXPECT_DOUBLE_EQ(equal.x, c.expected.x);
    EXPECT_DOUBLE_EQ(equal.y, c.expected.y);
    EXPECT_DOUBLE_EQ(equal.width, c.expected.width);
    EXPECT_DOUBLE_EQ(equal.height, c.expected.height);
    EXPECT_DOUBLE_EQ(equal.rotation, c.expected.rotation);
}

// The height grows the same way as the width: 40 - 8/2 is 36, and 36 + 16/2 gives y 44. Taking the
// angle turns the frame about its centre and leaves x and y as they were. The other three cases
// expect rotation 0 although the reference has 0.125.
INSTANTIATE_TEST_SUITE_P(Parts, EqualisedFrameTest,
    testing::Values(
        // Width 10 at x 100 against 30: x - w/2 stays at 95.
        EqualCase{"SameWidth", EqualPart::Width, Frame(110, 40, 30, 8)},
        EqualCase{"SameHeight", EqualPart::Height, Frame(100, 44, 10, 16)},
        EqualCase{"SameSize", EqualPart::Size, Frame(110, 44, 30, 16)},
        EqualCase{"SameAngle", EqualPart::Angle, Frame(100, 40, 10, 8, 0.125)}),
    [](const testing::TestParamInfo<EqualCase>& info) { return info.param.name; });

} // namespace
