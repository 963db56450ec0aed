#include "render/luts/lutcurvepoints.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr int kLastLevel = 255;

// The level at x on the straight run from a to b (a.x < x < b.x), rounded half up.
int LevelBetween(const QPoint& a, const QPoint& b, int x)
{
    const int span = b.x() - a.x();
    return ((a.y() * (b.x() - x) + b.y() * (x - a.x())) * 2 + span) / (2 * span);
}

bool RunGivesBack(const qyvImage::LutObject::Curve& curve, int from, int to)
{
    const QPoint a(from, curve[std::size_t(from)]);
    const QPoint b(to, curve[std::size_t(to)]);
    for (int x = from + 1; x < to; ++x)
        if (LevelBetween(a, b, x) != curve[std::size_t(x)])
            return false;
    return true;
}

} // namespace

qyvImage::LutObject::Curve CurveOfPoints(const LutCurvePoints& points)
{
    qyvImage::LutObject::Curve curve{};
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const QPoint& a = points[k];
        const QPoint& b = points[k + 1];
        curve[std::size_t(a.x())] = std::uint8_t(a.y());
        for (int x = a.x() + 1; x < b.x(); ++x)
            curve[std::size_t(x)] = std::uint8_t(LevelBetween(a, b, x));
    }
    if (!points.empty())
        curve[std::size_t(points.back().x())] = std::uint8_t(points.back().y());
    return curve;
}

LutCurvePoints PointsOfCurve(const qyvImage::LutObject::Curve& curve)
{
    // Rounding makes a run that gives the curve back no promise for the runs inside it, so no
    // greedy walk finds the fewest points: the shortest chain of good runs does. fewest[to] is
    // the fewest points that reach level to, from[to] the point before it on that chain.
    constexpr std::size_t kLevels = kLastLevel + 1;
    std::array<int, kLevels> fewest{};
    std::array<int, kLevels> from{};
    fewest.fill(int(kLevels) + 1);
    fewest[0] = 1;
    for (int to = 1; to <= kLastLevel; ++to)
        for (int start = to - 1; start >= 0; --start)
            if (fewest[std::size_t(start)] + 1 < fewest[std::size_t(to)] && RunGivesBack(curve, start, to)) {
                fewest[std::size_t(to)] = fewest[std::size_t(start)] + 1;
                from[std::size_t(to)] = start;
            }
    LutCurvePoints points;
    for (int x = kLastLevel; x > 0; x = from[std::size_t(x)])
        points.emplace_back(x, curve[std::size_t(x)]);
    points.emplace_back(0, curve[0]);
    std::reverse(points.begin(), points.end());
    return points;
}
