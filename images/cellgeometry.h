#pragma once

#include "document/groupnames/face.h"
#include "document/images/imagecropscale.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The geometry and the small pixel tables the thumbnail cells are drawn and edited with.
// Rectangles follow the device convention: right and bottom lie just past the last pixel, so
// they are built and read through the helpers below rather than QRect's own right().

QRect RectFromEdges(int left, int top, int right, int bottom);
inline int RightOf(const QRect& rect) { return rect.x() + rect.width(); }
inline int BottomOf(const QRect& rect) { return rect.y() + rect.height(); }

namespace qyvImage {
class IImage;
}

// The bitmap's size in pixels; a failure of the bitmap raises its COM error.
QSize BitmapSize(qyvImage::IImage* bitmap);

// A pixel coordinate cut towards zero, or nothing when the value is not finite or lies
// beyond what a device coordinate holds: such a point is not drawn.
std::optional<int> PixelOf(double value);

// A colour as the profile and the records keep it, 0x00BBGGRR.
QColor ColorFromRef(std::uint32_t ref);

// Sizes of a cell in pixels, from the dialog base units (u across, v down); every product is
// cut towards zero.
struct CellMetrics {
    int u = 0;
    int v = 0;
    int margin = 0;      // around the picture on the left, top and right
    int captionBand = 0; // the band at the bottom that holds the number
    int numberBox = 0;   // the height of the box around the number

    static CellMetrics FromBaseUnits(const QSize& baseUnits);
    // Of the program's dialog base units, measured once.
    static const CellMetrics& Get();

    // The part of the cell the picture is fitted in.
    QRect PictureRect(const QRect& cell) const;
    // The band along the bottom, one pixel in from the cell's frame.
    QRect CaptionBand(const QRect& cell) const;
};

// The point of the rectangle carried over into a size, each coordinate rounded as MulDiv.
QPoint MapPointToSize(const QPoint& point, const QRect& rect, const QSize& size);

// Bytes per row of a device-independent bitmap: 1, 4 and 8 bits per pixel as they are, any
// other count as 24, each row filled up to whole 32-bit words.
int DibRowStride(int width, int bitsPerPixel);

// [a × 256 + b] = a × b / 255 cut towards zero: blending two bytes without a division.
const std::array<std::uint8_t, 65536>& BlendTable();
// [i] = MulDiv(i, 31, 256) − 32 as an unsigned byte: lifts dark pixels under the name label
// to light grey and keeps the light ones.
const std::array<std::uint8_t, 256>& LabelLighteningTable();
// [i] = k + MulDiv(i, 255 − k, 255), k the percentage of 255 (at most 255): washes pixels
// towards white.
std::array<std::uint8_t, 256> ShadeTable(int percent);

// A face of an image with its box in pixels of a rectangle the image is drawn in; the box is
// empty when the landmarks give no finite one.
struct CellFace {
    Face face;
    QRect box;
};

// The faces with their landmark boxes (fractions of the image) carried into the rectangle.
std::vector<CellFace> MapFaceBoxes(const QList<Face>& faces, const QRect& rect);

// The landmark points of a face and the crown they imply, in pixels of the rectangle the image
// is drawn in; a point without finite pixel coordinates (unset, or the crown of a head turned
// a quarter up or down) is left out.
std::vector<QPoint> FaceDetailPoints(const Face& face, const QRect& image);

// "name=degrees" of an angle kept as a fraction of a turn, the degrees cut to a whole number.
QString AngleLabelText(const QString& name, double angle);
