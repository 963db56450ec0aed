#pragma once

#include "imaging/units.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>

// One record places whatever the imaging model draws (composite images, design items, pages,
// thumbnails), so that the design engine and the views can hand frames across. A frame is a
// centre, a size, a rotation and the unit kind they are measured in (imaging/units.h).
// Everything here works on values only.
namespace qyvImage {

// The engine's own failures of frame geometry. Callers that catch std::exception show what()
// to the user, so each says what went wrong.
class qyvimage_exception : public std::exception {};
// A frame relative to its parent has no size of its own to fit or cover an aspect ratio in.
class IllegalParentFrameUnits : public qyvimage_exception {
public:
    const char* what() const noexcept override;
};
// A child measured in pixels or design units needs a parent measured alike.
class IllegalChildFrameUnits : public qyvimage_exception {
public:
    const char* what() const noexcept override;
};
// A turned frame cannot be mapped onto an axis-aligned device rectangle by a scale alone.
class IllegalMappingParameter : public qyvimage_exception {
public:
    const char* what() const noexcept override;
};

struct TQyvPoint {
    std::int32_t unit = kUnitPixels;
    double x = 0.0;
    double y = 0.0;
};

// A size (or an origin: first and second are then x and y). The engine hands a third value
// along that the program copies and compares but never reads; records built here set it 0.
struct TQyvSize {
    std::int32_t unit = kUnitPixels;
    double first = 0.0;
    double second = 0.0;
    double third = 0.0;
};

// An integer rectangle of a device: right and bottom lie just past the last pixel.
struct DeviceRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// The axis-aligned box a frame covers, in the frame's units.
struct FrameExtent {
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

// A default-made frame is the whole parent: relative, centred at the origin, 1 × 1, not
// turned: the one safe value to fall back on when a stored frame is unreadable or cleared.
struct TQyvFrame {
    std::int32_t unit = kUnitRelative;
    double x = 0.0;
    double y = 0.0;
    // Along the frame's own axes, before it is turned.
    double width = 1.0;
    double height = 1.0;
    // A fraction of a full turn (0.25 is a quarter turn); where an angle is worked out,
    // only the fractional part counts.
    double rotation = 0.0;

    // The child frame, placed inside parent (its centre measured from the parent's corner at
    // (x - width/2, y - height/2) and turned with it), as a frame in the parent's unit; the
    // rotations add up. Throws IllegalParentFrameUnits for a relative parent or a physical
    // child of a design-unit parent, IllegalChildFrameUnits for a pixel or design-unit child
    // of a parent measured otherwise.
    static TQyvFrame ChildFrameToParent(const TQyvFrame& parent, const TQyvFrame& child);
    // The point measured from the parent's corner, in the parent's unit, turned with it; a
    // point of an unknown unit is the origin.
    static TQyvPoint ChildPointToParent(const TQyvFrame& parent, const TQyvPoint& point);

    // The frame measured in unit (ConvertUnits on centre and size; the rotation stays). A
    // relative frame is not refused: its numbers come back unchanged under the new unit.
    TQyvFrame ConvertUnits(std::int32_t target) const;
    // A frame of this one's unit, centre and rotation with the aspect ratio of size, as
    // large as it can be inside this frame (FitFrame) or as small as it can be while covering
    // it (CoverFrame). A relative size is a fraction of this frame's width and height. A size
    // in inches, millimetres or twips is converted only when this frame is in one of those.
    // Throws IllegalParentFrameUnits when this frame is relative. A zero in size gives
    // infinite or undefined numbers, as floating-point division does.
    TQyvFrame CoverFrame(const TQyvSize& size) const;
    TQyvFrame FitFrame(const TQyvSize& size) const;
    // The corner at (x − width/2, y + height/2), turned with the frame (RotatePoint).
    TQyvPoint CornerPoint() const;
    // The corners at (x − width/2, y − height/2) and (x + width/2, y + height/2), turned
    // with the frame (RotatePoint): the two ends of the frame's diagonal where rendering
    // places a turned item.
    TQyvPoint MinCornerPoint() const;
    TQyvPoint MaxCornerPoint() const;
    // The axis-aligned frame of the same unit and centre that holds the turned frame. Its
    // size comes from the corners turned with RotatePoint (rounded to five places), and the
    // centre is kept even where the rounded corners would put it a little aside.
    TQyvFrame BoundingFrame() const;
    // The device rectangle of the frame read as centre and size; the rotation is not looked
    // at (callers pass bounding frames). Edges round halves away from zero, and one edge
    // is then moved by a pixel where needed so that the rectangle is as wide and as high as
    // the rounded size: a frame narrower than half a pixel still covers one pixel, and only
    // an exactly empty one covers none. A frame whose edges are not finite, or lie beyond
    // what a 32-bit device coordinate holds, gives the empty rectangle (0, 0, 0, 0).
    DeviceRect ToRect() const;
    // The axis-aligned box of the turned frame, worked out with exact sine and cosine.
    FrameExtent GetExtent() const;
    // Moves and resizes the frame so that its turned box becomes extent as nearly as the
    // rotation allows; unit and rotation stay.
    void SetExtent(const FrameExtent& extent);
};

// How a frame travels as bytes (engine calls, the composite control's users), little-endian:
//   0  int32   unit kind          4  4 bytes reserved (written 0, not read)
//   8  double  centre x          16  double  centre y
//  24  double  width             32  double  height
//  40  double  rotation
constexpr std::size_t kFrameSize = 48;
using FrameBytes = std::array<std::uint8_t, kFrameSize>;

TQyvFrame ReadFrame(const std::uint8_t* bytes);
FrameBytes WriteFrame(const TQyvFrame& frame);

} // namespace qyvImage
