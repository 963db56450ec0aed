#pragma once

#include <QImage>

// How the engine keeps pixels: 8-bit grey as Format_Grayscale8, 24-bit colour as
// Format_RGB32 (what the readers and the scalers work in, so loading and resizing need no
// extra pass) and 32-bit colour with alpha as Format_ARGB32 (not premultiplied, so that the
// colour of translucent pixels survives a round trip).
namespace qyvImage::detail {

// Whether bits is a bit-depth argument the engine takes: 0, 8, 24 or 32.
bool IsBitDepthArgument(int bits);

// The depth a decoded image has by nature: 8 for grey images (grey formats, or a palette of
// greys), 32 for images with an alpha channel, else 24.
int NaturalBits(const QImage& image);
// The same from a reader's announced format, before decoding.
int NaturalBits(QImage::Format format);

// The engine's format for a depth of 8, 24 or 32.
QImage::Format EngineFormat(int bits);

// image in the engine's format for bits (0: its natural depth). Alpha that the depth cannot
// hold is composed onto white, as the picture would look on paper. A null result means the
// pixels could not be allocated.
QImage ToEngineLayout(const QImage& image, int bits);

} // namespace qyvImage::detail
