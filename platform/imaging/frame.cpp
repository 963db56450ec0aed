/*
 * Does the geometry of frames kept as a centre, a size and a rotation counted in full turns: unit
 * conversion, fitting to an aspect ratio, corners, bounds, device rectangles and a little-endian
 * byte form. Edges come from halving the size around x and y. CoverFrame and FitFrame share one
 * scaling routine, and GetExtent and SetExtent share TurnShares. SetExtent changes the frame it is
 * called on; the other methods leave it as it is.
 */
#include "imaging/frame.h"

#include "imaging/pointrotation.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace qyvImage {

const char* IllegalParentFrameUnits::what() const noexcept
{
    return "Illegal parent frame units";
}

const char* IllegalChildFrameUnits::what() const noexcept
{
    return "Illegal child frame units";
}

const char* IllegalMappingParameter::what() const noexcept
{
    return "Illegal mapping parameter";
}

namespace {

// Lengths convert into one another by fixed factors. With any other unit on either side,
// ScaledToAspect uses the size's numbers as they stand.
bool IsLength(std::int32_t unit)
{
    return unit == kUnitInches || unit == kUnitMillimetres || unit == kUnitTwips;
}

// Gives the frame the aspect ratio of size and keeps its centre, unit and rotation. For a 4 by 3
// frame and a size of 200 by 100 the ratios are 0.02 and 0.03: fitting takes the smaller and gives
// 4 by 2, covering takes the larger and gives 6 by 3.
TQyvFrame ScaledToAspect(const TQyvFrame& frame, TQyvSize size, bool cover)
{
    if (frame.unit == kUnitRelative)
        throw IllegalParentFrameUnits();
    // A relative size is a fraction of the frame: 0.5 by 1 of a 4 by 3 frame becomes 2 by 3.
    if (size.unit == kUnitRelative)
        size = {frame.unit, frame.width * size.first, frame.height * size.second, 0.0};
    if (IsLength(size.unit) && IsLength(frame.unit)) {
        size.first = ConvertUnits(size.first, size.unit, frame.unit);
        size.second = ConvertUnits(size.second, size.unit, frame.unit);
    }
    const double alongWidth = frame.width / size.first;
    const double alongHeight = frame.height / size.second;
    const double k = cover ? std::max(alongWidth, alongHeight) : std::min(alongWidth, alongHeight);
    TQyvFrame result = frame;
    result.width = k * size.first;
    result.height = k * size.second;
    return result;
}

// How much of a turned frame's width and height fall along each axis: |sin| and |cos| of its
// rotation.
std::pair<double, double> TurnShares(double rotation)
{
    const double theta = TurnRadians(rotation);
    return {std::abs(std::sin(theta)), std::abs(std::cos(theta))};
}

// Half away from zero. Values beyond a 32-bit device coordinate (infinities and NaN among
// them) have no rectangle: converting them to an integer would be undefined.
std::optional<std::int64_t> RoundEdge(double v)
{
    constexpr double kLimit = 2147483648.0;
    // Written as a negated comparison so that NaN, for which every ordering test is false, is
    // refused too.
    if (!(std::abs(v) < kLimit))
        return std::nullopt;
    // The cast cuts towards zero, so the half is added away from zero: 2.5 gives 3 and -2.5 gives
    // -3.
    return static_cast<std::int64_t>(v >= 0.0 ? v + 0.5 : v - 0.5);
}

std::int64_t Sign(double v)
{
    return (v > 0.0) - (v < 0.0);
}

// Rounding can pass the limit that RoundEdge tests beforehand: 2147483647.7 becomes 2147483648,
// one more than a 32-bit coordinate holds.
bool FitsDevice(std::int64_t v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

TQyvFrame TQyvFrame::ConvertUnits(std::int32_t target) const
{
    if (target == unit)
        return *this;
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    auto convert = [this, target](double v) { return qyvImage::ConvertUnits(v, unit, target); };
    return {target, convert(x), convert(y), convert(width), convert(height), rotation};
}

TQyvFrame TQyvFrame::CoverFrame(const TQyvSize& size) const
{
    return ScaledToAspect(*this, size, true);
}

TQyvFrame TQyvFrame::FitFrame(const TQyvSize& size) const
{
    return ScaledToAspect(*this, size, false);
}

TQyvPoint TQyvFrame::CornerPoint() const
{
    // The bottom left corner before the turn, since y grows downwards here (ToRect takes y -
    // height / 2 as the top), turned about the centre.
    const QPointF corner = RotatePoint(x - width / 2.0, y + height / 2.0, x, y, rotation);
    return {unit, corner.x(), corner.y()};
}

TQyvPoint TQyvFrame::MinCornerPoint() const
{
    // The corner with the least x and y before the turn, for a positive size; after a half turn
    // the same corner has the greatest.
    const QPointF corner = RotatePoint(x - width / 2.0, y - height / 2.0, x, y, rotation);
    return {unit, corner.x(), corner.y()};
}

TQyvPoint TQyvFrame::MaxCornerPoint() const
{
    const QPointF corner = RotatePoint(x + width / 2.0, y + height / 2.0, x, y, rotation);
    return {unit, corner.x(), corner.y()};
}

TQyvFrame TQyvFrame::BoundingFrame() const
{
    TQyvFrame result = *this;
    result.rotation = 0.0;
    // Exact quarter turns are answered without the corner arithmetic, so their sizes come back
    // free of rounding errors.
    if (rotation == 0.0 || rotation == 0.5)
        return result;
    if (rotation == 0.25 || rotation == 0.75) {
        std::swap(result.width, result.height);
        return result;
    }
    const double halfWidth = width / 2.0;
    const double halfHeight = height / 2.0;
    const QPointF corners[] = {
        RotatePoint(x - halfWidth, y - halfHeight, x, y, rotation),
        RotatePoint(x - halfWidth, y + halfHeight, x, y, rotation),
        RotatePoint(x + halfWidth, y - halfHeight, x, y, rotation),
        RotatePoint(x + halfWidth, y + halfHeight, x, y, rotation),
    };
    // With a braced list std::minmax returns values, so the pair does not refer to temporaries
    // that are gone.
    auto [minX, maxX] = std::minmax({corners[0].x(), corners[1].x(), corners[2].x(), corners[3].x()});
    auto [minY, maxY] = std::minmax({corners[0].y(), corners[1].y(), corners[2].y(), corners[3].y()});
    // x and y need no change: the corners lie symmetrically about the centre, and so does the box
    // around them.
    result.width = maxX - minX;
    result.height = maxY - minY;
    return result;
}

// The rotation plays no part: a turned frame gives the rectangle of its unturned self. An empty
// rectangle answers values that do not fit device coordinates.
DeviceRect TQyvFrame::ToRect() const
{
    const double left = x - width * 0.5;
    const double top = y - height * 0.5;
    const double right = width + left;
    const double bottom = height + top;
    const auto roundedLeft = RoundEdge(left);
    const auto roundedTop = RoundEdge(top);
    const auto roundedRight = RoundEdge(right);
    const auto roundedBottom = RoundEdge(bottom);
    const auto roundedWidth = RoundEdge(width);
    const auto roundedHeight = RoundEdge(height);
    if (!roundedLeft || !roundedTop || !roundedRight || !roundedBottom || !roundedWidth || !roundedHeight)
        return {};
    std::int64_t l = *roundedLeft;
    std::int64_t t = *roundedTop;
    std::int64_t r = *roundedRight;
    std::int64_t b = *roundedBottom;
    // A size that rounds to nothing still covers a pixel unless it is exactly empty.
    const std::int64_t w = *roundedWidth != 0 ? *roundedWidth : Sign(right - left);
    const std::int64_t h = *roundedHeight != 0 ? *roundedHeight : Sign(bottom - top);

    // Rounding each edge on its own can leave the rectangle one pixel off the rounded size;
    // the edge that rounding moved further gives way. Ties go to the right edge when
    // shrinking and the left when growing, but to the top when shrinking and the bottom
    // when growing. Views, the renderer and printing all round frames here, so these
    // rules decide alike everywhere which pixels a frame covers.
    if (r - l > w) {
        // With left 0.3 and right 1.6 the edges round to 0 and 2, but the width 1.3 rounds to 1.
        // The left edge moved by 0.3 and the right by 0.4, so the right one steps back and the
        // result is 0 to 1.
        if (left - static_cast<double>(l) > static_cast<double>(r) - right)
            ++l;
        else
            --r;
    } else if (r - l < w) {
        // With left 0.7 and right 2.4 the edges round to 1 and 2, but the width 1.7 rounds to 2.
        // The right edge moved further, so it becomes 3.
        if (static_cast<double>(l) - left < right - static_cast<double>(r))
            ++r;
        else
            --l;
    }
    if (b - t > h) {
        // The comparison is turned round against the horizontal one, which decides ties: edges
        // 0.4375 and 1.5625 give 1 to 2 here but 0 to 1 across.
        if (top - static_cast<double>(t) < static_cast<double>(b) - bottom)
            --b;
        else
            ++t;
    } else if (b - t < h) {
        if (static_cast<double>(t) - top > bottom - static_cast<double>(b))
            --t;
        else
            ++b;
    }
    // Tested after the correction, which may itself have moved an edge out of range.
    if (!FitsDevice(l) || !FitsDevice(t) || !FitsDevice(r) || !FitsDevice(b))
        return {};
    return {static_cast<std::int32_t>(l), static_cast<std::int32_t>(t), static_cast<std::int32_t>(r),
            static_cast<std::int32_t>(b)};
}

FrameExtent TQyvFrame::GetExtent() const
{
    const auto [s, c] = TurnShares(rotation);
    const double halfWidth = (s * height + c * width) / 2.0;
    const double halfHeight = (s * width + c * height) / 2.0;
    return {x - halfWidth, x + halfWidth, y - halfHeight, y + halfHeight};
}

void TQyvFrame::SetExtent(const FrameExtent& extent)
{
    // The old extent must be taken before width and height change, as both differences are
    // measured against it.
    const FrameExtent now = GetExtent();
    const auto [s, c] = TurnShares(rotation);
    const double dW = (extent.right - extent.left) - (now.right - now.left);
    const double dH = (extent.bottom - extent.top) - (now.bottom - now.top);
    // Shares the change out by the turn. At a quarter turn s is 1 and c is 0, so an extent made 1
    // wider adds 1 to the height and nothing to the width.
    width += s * dH + c * dW;
    height += s * dW + c * dH;
    x = extent.left + (extent.right - extent.left) * 0.5;
    y = extent.top + (extent.bottom - extent.top) * 0.5;
}

// The caller must supply 48 bytes, as no length is checked. The unit fills bytes 0 to 3, bytes 4
// to 7 are skipped, and five doubles follow from byte 8.
TQyvFrame ReadFrame(const std::uint8_t* bytes)
{
    return {qFromLittleEndian<std::int32_t>(bytes),
            qFromLittleEndian<double>(bytes + 8),
            qFromLittleEndian<double>(bytes + 16),
            qFromLittleEndian<double>(bytes + 24),
            qFromLittleEndian<double>(bytes + 32),
            qFromLittleEndian<double>(bytes + 40)};
}

FrameBytes WriteFrame(const TQyvFrame& frame)
{
    // Zeroed first, so that the gap in bytes 4 to 7, which nothing below writes, is the same for
    // equal frames.
    FrameBytes bytes{};
    qToLittleEndian(frame.unit, bytes.data());
    qToLittleEndian(frame.x, bytes.data() + 8);
    qToLittleEndian(frame.y, bytes.data() + 16);
    qToLittleEndian(frame.width, bytes.data() + 24);
    qToLittleEndian(frame.height, bytes.data() + 32);
    qToLittleEndian(frame.rotation, bytes.data() + 40);
    return bytes;
}

} // namespace qyvImage
