#pragma once

#include "imaging/frame.h"
#include "oleauto/variantvalue.h"

namespace qyvImage {

// A frame as it crosses engine and control calls: a VT_ARRAY | VT_I1 value holding a
// one-dimensional array of the frame's 48 bytes (see WriteFrame). Throws std::bad_alloc when
// the array cannot be made.
oleauto::Variant FrameToVariant(const TQyvFrame& frame);

// The frame a VARIANT carries. By-reference arrays and by-reference VARIANTs are followed.
// An array whose data is 48 bytes gives the frame it holds; an array of any other size
// gives the default frame. A value that is no array at all is a caller's mistake rather than
// damaged data, so it throws (std::invalid_argument).
TQyvFrame FrameFromVariant(const VARIANT& value);

} // namespace qyvImage
