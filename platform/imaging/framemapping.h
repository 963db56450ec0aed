#pragma once

#include "imaging/frame.h"

namespace qyvImage {

// How frame units land on a device rectangle: the frame's centre goes to the rectangle's
// centre, and scale says how many frame units one device pixel spans along x and y. The
// three records lie in this order inside a render context.
struct FrameMapping {
    // The mapped frame's unit, its centre, 0.
    TQyvSize sourceOrigin;
    // Pixels, the centre of the device rectangle, 0.
    TQyvSize deviceCentre;
    // The mapped frame's unit, frame units per pixel along x and along y, 0.
    TQyvSize scale;

    // Maps frame onto device. Throws IllegalMappingParameter, changing nothing, when the
    // frame is turned (a rotation that is not a number counts as turned). An empty device
    // rectangle gives infinite or undefined scales, as floating-point division does.
    void Init(const TQyvFrame& frame, const DeviceRect& device);
};

} // namespace qyvImage
