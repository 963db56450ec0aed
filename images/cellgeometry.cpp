/*
 * Turns cell rectangles, image fractions and dialog units into device pixels, and builds the
 * lookup tables for blending and lightening. Face boxes and landmark points both pass through
 * PixelOf, which rejects unusable values before they become integers. The cell metrics and two of
 * the tables are computed at first use and then shared for the life of the program; ShadeTable is
 * built anew at each call because it depends on the percentage.
 */
#include "images/cellgeometry.h"

#include "com/errorinfo.h"
#include "foundation/graphics/muldiv.h"
#include "imaging/interfaces.h"
#include "shell/controls/dialogunits.h"

#include <algorithm>
#include <cmath>

QRect RectFromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

QSize BitmapSize(qyvImage::IImage* bitmap)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (const HRESULT hr = bitmap->GetWidth(&width); FAILED(hr))
        ThrowComError(hr);
    if (const HRESULT hr = bitmap->GetHeight(&height); FAILED(hr))
        ThrowComError(hr);
    return QSize(width, height);
}

std::optional<int> PixelOf(double value)
{
    // Well inside the 32-bit range, so that a rectangle built from such coordinates still
    // has a width and a height that fit.
    constexpr double kLimit = 1 << 28;
    // The test must come before the cast, because converting an out-of-range double to int is
    // undefined. NaN needs isfinite, as it passes both comparisons.
    if (!std::isfinite(value) || value <= -kLimit || value >= kLimit)
        return std::nullopt;
    return static_cast<int>(value);
}

QColor ColorFromRef(std::uint32_t ref)
{
    // Red sits in the lowest byte: 0x00112233 gives red 0x33, green 0x22 and blue 0x11.
    return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF),
                  static_cast<int>((ref >> 16) & 0xFF));
}

CellMetrics CellMetrics::FromBaseUnits(const QSize& baseUnits)
{
    CellMetrics metrics;
    metrics.u = baseUnits.width();
    metrics.v = baseUnits.height();
    // With v = 16 the margin is 20, the caption band 24 and the number box 15, cut from 15.6.
    metrics.margin = static_cast<int>(metrics.v * 10 * 0.125);
    metrics.captionBand = static_cast<int>(metrics.v * 12 * 0.125);
    metrics.numberBox = static_cast<int>(metrics.v * 7.8 * 0.125);
    return metrics;
}

const CellMetrics& CellMetrics::Get()
{
    static const CellMetrics metrics = FromBaseUnits(DialogBaseUnits());
    return metrics;
}

QRect CellMetrics::PictureRect(const QRect& cell) const
{
    // The caption band takes the place of the margin at the bottom. With those sizes a cell 200
    // high leaves the picture rows 20 up to 176.
    return RectFromEdges(cell.x() + margin, cell.y() + margin, RightOf(cell) - margin, BottomOf(cell) - captionBand);
}

QRect CellMetrics::CaptionBand(const QRect& cell) const
{
    return RectFromEdges(cell.x() + 1, BottomOf(cell) - captionBand + 1, RightOf(cell) - 1, BottomOf(cell) - 1);
}

QPoint MapPointToSize(const QPoint& point, const QRect& rect, const QSize& size)
{
    // The rectangle must not be empty, as its sides are the divisors. For x = 30 in a rectangle at
    // 10 and 100 wide, a size 400 wide gives 20 × 400 / 100 = 80.
    return QPoint(MulDiv(point.x() - rect.x(), size.width(), rect.width()),
                  MulDiv(point.y() - rect.y(), size.height(), rect.height()));
}

int DibRowStride(int width, int bitsPerPixel)
{
    const int bits = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 ? bitsPerPixel : 24;
    // Five pixels at 24 bits are 120 bits, which round up to 4 words or 16 bytes.
    return ((width * bits + 31) / 32) * 4;
}

const std::array<std::uint8_t, 65536>& BlendTable()
{
    static const std::array<std::uint8_t, 65536> table = [] {
        std::array<std::uint8_t, 65536> made{};
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b)
                made[static_cast<std::size_t>(a * 256 + b)] = static_cast<std::uint8_t>(a * b / 255);
        }
        return made;
    }();
    return table;
}

const std::array<std::uint8_t, 256>& LabelLighteningTable()
{
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> made{};
        // The subtraction gives −32 to −1, and the cast wraps this to 224 to 255: 0 becomes 224
        // and 255 becomes 255.
        for (int i = 0; i < 256; ++i)
            made[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(MulDiv(i, 31, 256) - 32);
        return made;
    }();
    return table;
}

std::array<std::uint8_t, 256> ShadeTable(int percent)
{
    // At 50 percent k is 127, so black becomes 127 and white stays 255; from 100 percent on every
    // entry is 255.
    const int k = static_cast<int>(std::min(255.0, percent / 100.0 * 255.0));
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(k + MulDiv(i, 255 - k, 255));
    return table;
}

std::vector<CellFace> MapFaceBoxes(const QList<Face>& faces, const QRect& rect)
{
    std::vector<CellFace> mapped;
    const double width = rect.width();
    const double height = rect.height();
    for (const Face& face : faces) {
        const FaceBox box = FaceBoxFromLandmarks(face);
        // The box is given by its centre and full size: x = 0.5 and cx = 0.2 in a width of 200
        // give a left edge of 80 and a width of 40.
        const std::optional<int> left = PixelOf((box.x - box.cx / 2.0) * width);
        const std::optional<int> top = PixelOf((box.y - box.cy / 2.0) * height);
        const std::optional<int> boxWidth = PixelOf(width * box.cx);
        const std::optional<int> boxHeight = PixelOf(height * box.cy);
        if (!left || !top || !boxWidth || !boxHeight) {
            // A face without a usable box keeps its entry, so the result matches the input list
            // index by index.
            mapped.push_back({face, QRect()});
            continue;
        }
        const int x = *left + rect.x();
        const int y = *top + rect.y();
        mapped.push_back({face, RectFromEdges(x, y, x + *boxWidth, y + *boxHeight)});
    }
    return mapped;
}

std::vector<QPoint> FaceDetailPoints(const Face& face, const QRect& image)
{
    QList<QPointF> points = Face::toPointList(face.landmarks);
    points.append(FaceHeadTop(face.landmarks, face.pitch));
    std::vector<QPoint> pixels;
    for (const QPointF& point : points) {
        const std::optional<int> x = PixelOf(image.width() * (face.captureX + point.x()));
        const std::optional<int> y = PixelOf(image.height() * (face.captureY + point.y()));
        // Dropped points close the gap, so an index here does not identify a landmark.
        if (x && y)
            pixels.emplace_back(*x + image.x(), *y + image.y());
    }
    return pixels;
}

QString AngleLabelText(const QString& name, double angle)
{
    // A quarter turn, 0.25, reads as 90; 0.126 gives 45.36 and reads as 45.
    return QStringLiteral("%1=%2").arg(name).arg(static_cast<int>(angle * 360.0));
}
