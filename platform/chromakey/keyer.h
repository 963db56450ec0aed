#pragma once

#include "chromakey/profile.h"

#include <QImage>

#include <string_view>

// Our own chroma keyer: clears the pixels of a picture that show the backing colour of a
// profile (chromakey/profile.h), keeping or clearing marked regions whatever their colour.
namespace chromakey {

// The picture keyed by the profile, as Format_ARGB32 with the key in its alpha (an alpha
// the picture had already is kept where it is lower). opaque and garbage are region texts:
// groups of five numbers (shape, left, top, right, bottom) split at blanks, a shape of 0 a
// rectangle and 1 the ellipse inside it, the sides in thousandths of the picture's width and
// height as they were marked; reading stops at an incomplete group or an unknown shape.
// Pixels inside an opaque region stay opaque, pixels inside a garbage region are cleared
// (garbage wins). The regions were marked on the picture before it was turned by turn (a
// fraction of a full turn, clockwise; an odd number of quarter turns swapped its sides), so
// each pixel is turned back about the centre before it is tested. A null result means the
// pixels could not be allocated.
QImage KeyPicture(const QImage& picture, const KeyProfile& profile, std::string_view opaque, std::string_view garbage,
                  double turn);

// How far the colour lies from the profile's backing, by the profile's algorithm (0..442).
double KeyDistance(QRgb pixel, const KeyProfile& profile);
// The alpha the profile gives the colour: 0 cleared, 255 kept.
int KeyAlpha(QRgb pixel, const KeyProfile& profile);
// The colour with the profile's spill taken out and its replacement put in; alpha stays.
QRgb SuppressSpill(QRgb pixel, const KeyProfile& profile);

} // namespace chromakey
