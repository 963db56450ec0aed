#include "imaging/pointrotation.h"

#include <cmath>
#include <numbers>

namespace qyvImage {

double RoundTo5Places(double v)
{
    constexpr double kScale = 100000.0;
    // Not through an integer: one of 32 bits overflows above 21474.83647, and converting
    // an out-of-range double to any integer type is undefined.
    const double scaled = v * kScale;
    return std::trunc(v >= 0.0 ? scaled + 0.5 : scaled - 0.5) / kScale;
}

double TurnRadians(double turns)
{
    return turns == 0.0 ? 0.0 : 2.0 * std::numbers::pi * (turns - std::trunc(turns));
}

QPointF RotatePoint(double x, double y, double centreX, double centreY, double angle)
{
    const double dx = x - centreX;
    const double dy = y - centreY;
    if (angle == 0.0)
        return {x, y};
    if (angle == 0.25)
        return {centreX + dy, centreY - dx};
    if (angle == 0.5)
        return {2.0 * centreX - x, 2.0 * centreY - y};
    if (angle == 0.75)
        return {centreX - dy, centreY + dx};
    const double theta = TurnRadians(angle);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    return {RoundTo5Places(dx * c + centreX + dy * s), RoundTo5Places(dy * c + centreY - dx * s)};
}

} // namespace qyvImage
