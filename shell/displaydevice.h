#pragma once

#include "imaging/interfaces.h"

#include <cstdint>

class QPainter;
class QRect;

// How the previews put engine images on the screen: a plain copy of the pixels scaled into
// the target rectangle, without colour matching (the sRGB source is shown as it is).
namespace DisplayDevice {

// Raises ComError when the image's size cannot be asked; an image that cannot be read
// draws nothing.
void DrawImage(QPainter* dc, const QRect& target, qyvImage::IImage* image);

// As DrawImage, but what lies below shows through the image's transparency: pixels of exactly
// transparentColour (0x00BBGGRR; negative for none) are clear; otherwise the grey levels of
// mask (null for none), stretched over the image, give its opacity, 0 clear and 255 opaque.
// The image itself is left as it is. A mask that cannot be read draws the image opaque.
void DrawMaskedImage(QPainter* dc, const QRect& target, qyvImage::IImage* image, std::int32_t transparentColour,
                     qyvImage::IImage* mask);

} // namespace DisplayDevice
