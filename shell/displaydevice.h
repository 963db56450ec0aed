#pragma once

#include "imaging/interfaces.h"

class QPainter;
class QRect;

// How the previews put engine images on the screen: a plain copy of the pixels scaled into
// the target rectangle, without colour matching (the sRGB source is shown as it is).
namespace DisplayDevice {

// Raises ComError when the image's size cannot be asked; an image that cannot be read
// draws nothing.
void DrawImage(QPainter* dc, const QRect& target, qyvImage::IImage* image);

} // namespace DisplayDevice
