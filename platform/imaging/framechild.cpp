// A child frame placed inside its parent: how a cut piece of a page lands on the page.

#include "imaging/frame.h"
#include "imaging/pointrotation.h"

#include <cmath>

namespace qyvImage {
namespace {

bool IsPhysical(std::int32_t unit)
{
    return unit == kUnitInches || unit == kUnitMillimetres || unit == kUnitTwips;
}

} // namespace

TQyvPoint TQyvFrame::ChildPointToParent(const TQyvFrame& parent, const TQyvPoint& point)
{
    if (parent.unit == kUnitRelative)
        throw IllegalParentFrameUnits();
    if (point.unit > kUnitTwips || point.unit < kUnitPixels)
        return {parent.unit, 0.0, 0.0};
    double dx = point.x;
    double dy = point.y;
    if (point.unit == kUnitPixels || point.unit == kUnitAbstract) {
        if (parent.unit != point.unit)
            throw IllegalChildFrameUnits();
    } else if (point.unit == kUnitRelative) {
        dx = point.x * parent.width;
        dy = point.y * parent.height;
    } else {
        if (parent.unit == kUnitAbstract)
            throw IllegalParentFrameUnits();
        dx = qyvImage::ConvertUnits(point.x, point.unit, parent.unit);
        dy = qyvImage::ConvertUnits(point.y, point.unit, parent.unit);
    }
    const double x = parent.x - parent.width / 2 + dx;
    const double y = parent.y - parent.height / 2 + dy;
    const QPointF turned = RotatePoint(x, y, parent.x, parent.y, parent.rotation);
    return {parent.unit, turned.x(), turned.y()};
}

TQyvFrame TQyvFrame::ChildFrameToParent(const TQyvFrame& parent, const TQyvFrame& child)
{
    if (parent.unit == kUnitRelative)
        throw IllegalParentFrameUnits();
    const TQyvPoint centre = ChildPointToParent(parent, {child.unit, child.x, child.y});
    double width = child.width;
    double height = child.height;
    if (child.unit == kUnitPixels || child.unit == kUnitAbstract) {
        if (parent.unit != child.unit)
            throw IllegalChildFrameUnits();
    } else if (child.unit == kUnitRelative) {
        width = parent.width * child.width;
        height = parent.height * child.height;
    } else if (IsPhysical(child.unit)) {
        if (parent.unit == kUnitAbstract)
            throw IllegalParentFrameUnits();
        width = qyvImage::ConvertUnits(child.width, child.unit, parent.unit);
        height = qyvImage::ConvertUnits(child.height, child.unit, parent.unit);
    }
    const double sum = parent.rotation + child.rotation;
    const double rotation = sum == 0 ? 0.0 : std::fmod(sum, 1.0);
    return {parent.unit, centre.x, centre.y, width, height, rotation};
}

} // namespace qyvImage
