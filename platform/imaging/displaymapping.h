#pragma once

#include "imaging/textinterfaces.h"

#include <QRect>

#include <array>
#include <cstdint>

// The geometry every call of the imaging engine's text items receives (see
// imaging/textinterfaces.h for its layout). The control writes only the text frame and the
// two scale values; everything else stays zero.
using DisplayMapping = std::array<std::uint8_t, qyvImage::kDisplayMappingSize>;

// A mapping whose text frame is rect in device pixels.
DisplayMapping MakeDisplayMapping(const QRect& rect);
// The shape a control holds before its first layout: unit kind 1 in the frame and in the
// transform, a frame of 1 by 1 centred on the origin.
DisplayMapping InitialDisplayMapping();
// The mapping followed by a rectangle to paint (four int32: left, top, right, bottom) and a
// 16-bit zero, as drawing takes it.
std::array<std::uint8_t, qyvImage::kDisplayMappingSize + 18> MappingWithPaintRect(const DisplayMapping& mapping,
                                                                                   const QRect& paint);
// Drawing's options: a 32-bit 1, then from byte 8 a copy of the mapping's text frame.
std::array<std::uint8_t, qyvImage::kDrawOptionsSize> DrawOptions(const DisplayMapping& mapping);
