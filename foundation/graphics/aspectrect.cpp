/*
 * Scales the shape a by b to fit inside a rectangle or to cover it, using the smaller or larger
 * edge ratio, then rounds and centres the result.
 */
#include "foundation/graphics/aspectrect.h"

#include <algorithm>

namespace {

float Ratio(int length, int part)
{
    return static_cast<float>(length) / static_cast<float>(part);
}

} // namespace

QRect FitAspectRect(const QRect& rect, int a, int b)
{
    if (a == 0 || b == 0)
        return rect;
    // For 200 by 100 and a shape of 4 by 3 the ratios are 50 and 33.3; the smaller gives 133 by
    // 100.
    return CenterScaledRect(rect, std::min(Ratio(rect.width(), a), Ratio(rect.height(), b)), a, b);
}

QRect FillAspectRect(const QRect& rect, int a, int b)
{
    if (a == 0 || b == 0)
        return rect;
    return CenterScaledRect(rect, std::max(Ratio(rect.width(), a), Ratio(rect.height(), b)), a, b);
}

QRect CenterScaledRect(const QRect& rect, float s, int a, int b)
{
    const int width = static_cast<int>(static_cast<float>(a) * s + 0.5f);
    const int height = static_cast<int>(static_cast<float>(b) * s + 0.5f);
    const int dx = rect.width() - width;
    const int dy = rect.height() - height;
    // An odd leftover puts the extra pixel at the left or top: 67 gives an offset of 34.
    return QRect(rect.left() + dx - dx / 2, rect.top() + dy - dy / 2, width, height);
}
