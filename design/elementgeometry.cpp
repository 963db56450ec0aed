/*
 * Computes new frames for the align and equal-size commands, changing a copy and returning it.
 * Coordinates are compared as plain numbers, so both frames have to be in the same unit.
 */
#include "design/elementgeometry.h"

namespace {

// The shift along one axis that brings the frame's edge onto the reference's; the axis is
// picked by the member pointer so that both axes share one rule.
double EdgeShift(const qyvImage::TQyvFrame& reference, const qyvImage::TQyvFrame& frame, AlignEdge edge,
                 double qyvImage::TQyvPoint::*axis, double qyvImage::TQyvFrame::*centre)
{
    switch (edge) {
    case AlignEdge::Low: return reference.MinCornerPoint().*axis - frame.MinCornerPoint().*axis;
    case AlignEdge::High: return reference.MaxCornerPoint().*axis - frame.MaxCornerPoint().*axis;
    case AlignEdge::Centre: return reference.*centre - frame.*centre;
    case AlignEdge::None: break;
    }
    return 0.0;
}

} // namespace

qyvImage::TQyvFrame AlignedFrame(const qyvImage::TQyvFrame& reference, const qyvImage::TQyvFrame& frame,
                                 AlignEdge horizontal, AlignEdge vertical)
{
    qyvImage::TQyvFrame moved = frame;
    // Both shifts are measured on the frame as passed in, so moving it along x does not influence
    // the shift along y.
    moved.x += EdgeShift(reference, frame, horizontal, &qyvImage::TQyvPoint::x, &qyvImage::TQyvFrame::x);
    moved.y += EdgeShift(reference, frame, vertical, &qyvImage::TQyvPoint::y, &qyvImage::TQyvFrame::y);
    return moved;
}

qyvImage::TQyvFrame EqualisedFrame(const qyvImage::TQyvFrame& reference, const qyvImage::TQyvFrame& frame, EqualPart part)
{
    qyvImage::TQyvFrame equal = frame;
    if (part == EqualPart::Width || part == EqualPart::Size) {
        // x is the centre, so it moves by half the growth: a frame 60 wide at x 50 starts at 20,
        // and made 100 wide it moves to x 70 and still starts at 20.
        equal.x += (reference.width - frame.width) / 2.0;
        equal.width = reference.width;
    }
    if (part == EqualPart::Height || part == EqualPart::Size) {
        equal.y += (reference.height - frame.height) / 2.0;
        equal.height = reference.height;
    }
    // Size does not include the rotation, and taking over the rotation leaves the centre where it
    // is.
    if (part == EqualPart::Angle)
        equal.rotation = reference.rotation;
    return equal;
}
