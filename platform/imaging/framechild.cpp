// A child frame placed inside its parent: how a cut piece of a page lands on the page.

#include "imaging/frame.h"
#include "imaging/pointrotation.h"

#include <QPointF>

#include <cmath>

namespace qyvImage {
namespace {

bool IsPhysical(std::int32_t unit)
{
    return unit == kUnitInches || unit == kUnitMillimetres || unit == kUnitTwips;
}

// A child's pair of values (a centre or a size) measured in unit, in the parent's unit:
// relative values are shares of the parent's size, physical ones are converted, and pixels
// or design units only make sense inside a parent measured alike.
QPointF InParentUnits(const TQyvFrame& parent, std::int32_t unit, double a, double b)
{
    if (unit == kUnitPixels || unit == kUnitAbstract) {
        if (parent.unit != unit)
            throw IllegalChildFrameUnits();
        return {a, b};
    }
    if (unit == kUnitRelative)
        return {a * parent.width, b * parent.height};
    if (IsPhysical(unit)) {
        if (parent.unit == kUnitAbstract)
            throw IllegalParentFrameUnits();
        return {ConvertUnits(a, unit, parent.unit), ConvertUnits(b, unit, parent.unit)};
    }
    return {a, b};
}

} // namespace

TQyvPoint TQyvFrame::ChildPointToParent(const TQyvFrame& parent, const TQyvPoint& point)
{
    if (parent.unit == kUnitRelative)
        throw IllegalParentFrameUnits();
    if (point.unit > kUnitTwips || point.unit < kUnitPixels)
        return {parent.unit, 0.0, 0.0};
    const QPointF offset = InParentUnits(parent, point.unit, point.x, point.y);
    const double x = parent.x - parent.width / 2 + offset.x();
    const double y = parent.y - parent.height / 2 + offset.y();
    const QPointF turned = RotatePoint(x, y, parent.x, parent.y, parent.rotation);
    return {parent.unit, turned.x(), turned.y()};
}

TQyvFrame TQyvFrame::ChildFrameToParent(const TQyvFrame& parent, const TQyvFrame& child)
{
    if (parent.unit == kUnitRelative)
        throw IllegalParentFrameUnits();
    const TQyvPoint centre = ChildPointToParent(parent, {child.unit, child.x, child.y});
    const QPointF size = InParentUnits(parent, child.unit, child.width, child.height);
    const double sum = parent.rotation + child.rotation;
    const double rotation = sum == 0 ? 0.0 : std::fmod(sum, 1.0);
    return {parent.unit, centre.x, centre.y, size.x(), size.y(), rotation};
}

} // namespace qyvImage
