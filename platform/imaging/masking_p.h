#pragma once

#include <QImage>

#include <cstdint>

// The pixel work behind the transparency and canvas interfaces (maskinterfaces.h), on
// pictures in the engine's layout (pixellayout_p.h). A null result means the pixels could not
// be allocated.
namespace qyvImage::detail {

// The colour of a 0x00BBGGRR value, opaque.
QRgb ColourOfColorRef(std::int32_t colour);
// The grey levels of pixels as Format_Grayscale8.
QImage GreyLevels(const QImage& pixels);
// The alpha channel of pixels as grey levels (Format_Grayscale8).
QImage AlphaLevels(const QImage& pixels);
// pixels without their alpha: the same colours, opaque, at bit depth 24.
QImage Opaque(const QImage& pixels);
// A white picture of size at bits (8, 24 or 32).
QImage BlankPicture(QSize size, int bits);
// pixels with area (cut to the picture) painted opaque in colour.
QImage FilledPicture(const QImage& pixels, const QRect& area, QRgb colour);

// How opaque each pixel of a picture is, as grey levels of its size (255 opaque): its mask
// levels (scaled to the picture when a caller set a mask of another size), else its pixels of
// exactly the transparent colour (0x00BBGGRR, -1 none) clear, else its alpha; null when the
// picture is wholly opaque.
QImage OpacityLevels(const QImage& pixels, const QImage& maskLevels, std::int32_t transparentColour);
// target with source painted over it with its top left at at, each pixel as opaque as its
// level says (levels null: wholly opaque), in target's format.
QImage DrawnOver(const QImage& target, const QImage& source, const QImage& levels, QPoint at);

} // namespace qyvImage::detail
