/*
 * Derives the centres and the units-per-pixel scale that tie an unturned frame to a device
 * rectangle.
 */
#include "imaging/framemapping.h"

#include <cstdint>

namespace qyvImage {

void FrameMapping::Init(const TQyvFrame& frame, const DeviceRect& device)
{
    if (!(frame.rotation == 0.0))
        throw IllegalMappingParameter();
    // Widened to 64 bits before subtracting, since a rectangle spanning most of the int32 range
    // would overflow.
    const double deviceWidth = static_cast<double>(std::int64_t{device.right} - device.left);
    const double deviceHeight = static_cast<double>(std::int64_t{device.bottom} - device.top);
    scale = {frame.unit, frame.width / deviceWidth, frame.height / deviceHeight, 0.0};
    sourceOrigin = {frame.unit, frame.x, frame.y, 0.0};
    deviceCentre = {kUnitPixels, deviceWidth * 0.5 + device.left, deviceHeight * 0.5 + device.top, 0.0};
}

} // namespace qyvImage
