#pragma once

#include "imaging/frame.h"

// The arithmetic of the view's alignment and equal-size commands, on frames alone, so that
// the page calls around it stay thin.

// Which edge or centre of the reference the others line up with, along one axis.
enum class AlignEdge : int {
    None = 0,
    // The turned corner at centre minus half the size.
    Low = 1,
    // The turned corner at centre plus half the size.
    High = 2,
    Centre = 3,
};

// The frame moved so that its edge (or centre) matches the reference's on each axis; size,
// rotation and unit stay.
qyvImage::TQyvFrame AlignedFrame(const qyvImage::TQyvFrame& reference, const qyvImage::TQyvFrame& frame,
                                 AlignEdge horizontal, AlignEdge vertical);

// What the equal-size command takes over from the reference.
enum class EqualPart : int { Width, Height, Size, Angle };

// The frame with the reference's width, height or rotation. A size grows about the edge at
// centre minus half the size, so that edge (in the frame's own unturned axes) stays put.
qyvImage::TQyvFrame EqualisedFrame(const qyvImage::TQyvFrame& reference, const qyvImage::TQyvFrame& frame, EqualPart part);
