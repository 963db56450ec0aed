#pragma once

#include <QImage>

// The pixel work behind the processing interfaces, on pictures in the engine's layout
// (pixellayout_p.h). Each returns a new picture, null when its pixels cannot be allocated.
namespace qyvImage::detail {

// Clockwise by turn (a fraction of a full turn): quarter turns exactly, other angles
// resampled within the same size with the uncovered pixels filled (fill is opaque).
QImage TurnedPicture(const QImage& pixels, double turn, QRgb fill);
QImage InvertedPicture(const QImage& pixels);
QImage SharpenedPicture(const QImage& pixels, int kernel, int strength);
QImage SaturatedPicture(const QImage& pixels, double factor);
// Keyed by hue (fractions of the colour circle; a negative hue keys nothing).
QImage HueKeyedPicture(const QImage& pixels, double hue, double range, double softness, double minSaturation,
                       double minValue);
// The colours of pixels with the grey values of mask (same size, Format_Grayscale8) as alpha.
QImage MaskedPicture(const QImage& pixels, const QImage& mask);

} // namespace qyvImage::detail
