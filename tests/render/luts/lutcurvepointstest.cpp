// The look-up table's curves as the points the editor drags: a curve drawn from points comes
// back in as few points, and every curve, however drawn, comes back byte for byte.
#include "render/luts/lutcurvepoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using Curve = qyvImage::LutObject::Curve;

struct DrawnCase {
    std::string name;
    LutCurvePoints points;
};

class LutCurveDrawnFromPoints : public testing::TestWithParam<DrawnCase> {};

TEST_P(LutCurveDrawnFromPoints, RunsStraightBetweenThemAndComesBackInNoMorePoints)
{
    const LutCurvePoints& points = GetParam().points;
    const Curve curve = CurveOfPoints(points);
    for (const QPoint& point : points)
        EXPECT_EQ(curve[std::size_t(point.x())], point.y()) << "at " << point.x();
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        // The middle of each run lies on the straight line, rounded.
        const QPoint& a = points[k];
        const QPoint& b = points[k + 1];
        const int x = (a.x() + b.x()) / 2;
        const double exact = a.y() + double(b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
        EXPECT_LE(std::abs(curve[std::size_t(x)] - exact), 0.5) << "at " << x;
    }
    // A corner may come back a level aside where the rounding allows, never as more points.
    const LutCurvePoints back = PointsOfCurve(curve);
    EXPECT_LE(back.size(), points.size());
    EXPECT_EQ(CurveOfPoints(back), curve);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LutCurveDrawnFromPoints,
    testing::Values(DrawnCase{"Identity", {{0, 0}, {255, 255}}}, DrawnCase{"Inverted", {{0, 255}, {255, 0}}},
                    DrawnCase{"Flat", {{0, 128}, {255, 128}}},
                    DrawnCase{"Lifted", {{0, 20}, {64, 100}, {192, 230}, {255, 255}}},
                    DrawnCase{"Clipped", {{0, 0}, {30, 0}, {225, 255}, {255, 255}}},
                    DrawnCase{"StepAtOneLevel", {{0, 0}, {127, 0}, {128, 255}, {255, 255}}},
                    DrawnCase{"Zigzag", {{0, 0}, {50, 200}, {100, 10}, {150, 240}, {200, 3}, {255, 255}}}),
    [](const testing::TestParamInfo<DrawnCase>& info) { return info.param.name; });

TEST(LutCurvePoints, AnyStoredCurveSurvivesBeingShownAsPoints)
{
    // A curve no straight runs made: a gamma curve and noise.
    Curve gamma{};
    Curve noise{};
    unsigned seed = 7;
    for (int x = 0; x < 256; ++x) {
        gamma[std::size_t(x)] = std::uint8_t(255.0 * std::pow(x / 255.0, 0.45) + 0.5);
        seed = seed * 1103515245u + 12345u;
        noise[std::size_t(x)] = std::uint8_t(seed >> 16);
    }
    for (const Curve& curve : {gamma, noise}) {
        const LutCurvePoints points = PointsOfCurve(curve);
        EXPECT_EQ(points.front().x(), 0);
        EXPECT_EQ(points.back().x(), 255);
        for (std::size_t k = 0; k + 1 < points.size(); ++k)
            EXPECT_LT(points[k].x(), points[k + 1].x());
        EXPECT_EQ(CurveOfPoints(points), curve);
    }
}

} // namespace
