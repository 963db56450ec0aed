/*
 * Turns, inverts, sharpens, saturates, hue-keys and masks pictures, leaving the source untouched.
 * Code that walks scan lines takes a pixel as one grey byte for Format_Grayscale8 and as a 32-bit
 * QRgb otherwise. Turning chooses between moving pixels exactly and resampling them with QPainter;
 * sharpening sets a channel against its own box mean. Masking, and keying by a hue of 0 or more,
 * give back Format_ARGB32 because their result lies in the alpha.
 */
#include "imaging/transform_p.h"

#include "imaging/pixellayout_p.h"

#include <QColor>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qyvImage::detail {
namespace {

// Turn in quarter turns 0..3 when it is a whole number of them, else -1.
int QuarterTurns(double turn)
{
    const double quarters = turn * 4.0;
    const double whole = std::round(quarters);
    // The tolerance keeps a quarter turn that picked up rounding error on the exact path instead
    // of resampling it.
    if (std::abs(quarters - whole) > 1e-6)
        return -1;
    // % keeps the sign in C++, so 4 is added before the second one: a turn of -0.25 gives -1 and
    // then 3, a turn of 1.25 gives 5 and then 1.
    return int(((long long)(whole) % 4 + 4) % 4);
}

// Needs a target already sized for the turn, width and height swapped for 1 and 3. One quarter of
// a 3 × 2 picture takes (0, 0) to (1, 0), the top right corner, and (2, 1) to (0, 2).
template <class Pixel>
void TurnQuarters(const QImage& from, QImage* to, int quarters)
{
    const int w = from.width();
    const int h = from.height();
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const Pixel*>(from.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            int tx = x;
            int ty = y;
            if (quarters == 1) {
                tx = h - 1 - y;
                ty = x;
            } else if (quarters == 2) {
                tx = w - 1 - x;
                ty = h - 1 - y;
            } else if (quarters == 3) {
                tx = y;
                ty = w - 1 - x;
            }
            reinterpret_cast<Pixel*>(to->scanLine(ty))[tx] = line[x];
        }
    }
}

QImage TurnedByQuarters(const QImage& pixels, int quarters)
{
    if (quarters == 0)
        return pixels.copy();
    const QSize size = quarters % 2 ? pixels.size().transposed() : pixels.size();
    QImage turned(size, pixels.format());
    if (turned.isNull())
        return turned;
    if (pixels.format() == QImage::Format_Grayscale8)
        TurnQuarters<std::uint8_t>(pixels, &turned, quarters);
    else
        TurnQuarters<QRgb>(pixels, &turned, quarters);
    return turned;
}

QImage TurnedFinely(const QImage& pixels, double turn, QRgb fill)
{
    // Read from the source, since the canvas below has 32 bits a pixel whatever the source had;
    // ToEngineLayout gets it at the end.
    const int bits = NaturalBits(pixels);
    const bool alpha = pixels.hasAlphaChannel();
    QImage canvas(pixels.size(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (canvas.isNull())
        return canvas;
    // The QColor is built without an alpha, so the corners left uncovered come out opaque even on
    // an ARGB32 canvas.
    canvas.fill(QColor(qRed(fill), qGreen(fill), qBlue(fill)));
    {
        // The inner scope ends the painter before the canvas is read for conversion.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Source mode copies the picture's alpha onto the canvas; the default blending would let
        // the fill show through transparent pixels.
        if (alpha)
            painter.setCompositionMode(QPainter::CompositionMode_Source);
        // The last transform set applies first: the centre moves to the origin, the picture turns
        // there and moves back. A turn of 0.125 rotates by 45 degrees.
        const QPointF centre(pixels.width() / 2.0, pixels.height() / 2.0);
        painter.translate(centre);
        painter.rotate(turn * 360.0);
        painter.translate(-centre);
        const QImage source = pixels.format() == QImage::Format_Grayscale8 ? pixels.convertToFormat(QImage::Format_RGB32) : pixels;
        painter.drawImage(QPointF(0, 0), source);
    }
    return ToEngineLayout(canvas, bits);
}

std::uint8_t Clamped(double value)
{
    // Rounding comes before the narrowing, so 254.6 gives 255, and results beyond a byte stop at
    // its ends instead of wrapping: 300 gives 255, -3 gives 0.
    return std::uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

// The mean of each value over the kernel × kernel square around it, edges repeated.
std::vector<double> BoxMeans(const std::vector<double>& values, int width, int height, int kernel)
{
    // Averaging along rows and then down columns gives the mean of the square with two short sums
    // a pixel. With kernel 3 reach is 1, and a row 10, 20, 60 has (10 + 10 + 20) / 3 at its left
    // edge, the clamp repeating the first value.
    const int reach = kernel / 2;
    std::vector<double> across(values.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int k = -reach; k <= reach; ++k)
                sum += values[std::size_t(y) * width + std::clamp(x + k, 0, width - 1)];
            across[std::size_t(y) * width + x] = sum / kernel;
        }
    }
    std::vector<double> means(values.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int k = -reach; k <= reach; ++k)
                sum += across[std::size_t(std::clamp(y + k, 0, height - 1)) * width + x];
            means[std::size_t(y) * width + x] = sum / kernel;
        }
    }
    return means;
}

// Channel c of every pixel (0..2 red, green, blue; grey pictures have one).
std::vector<double> Channel(const QImage& pixels, int c)
{
    std::vector<double> values(std::size_t(pixels.width()) * pixels.height());
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            double value = 0;
            if (pixels.format() == QImage::Format_Grayscale8) {
                value = pixels.constScanLine(y)[x];
            } else {
                const QRgb pixel = reinterpret_cast<const QRgb*>(pixels.constScanLine(y))[x];
                value = c == 0 ? qRed(pixel) : c == 1 ? qGreen(pixel) : qBlue(pixel);
            }
            values[std::size_t(y) * pixels.width() + x] = value;
        }
    }
    return values;
}

// Hues lie on a circle, so the shorter way round counts: 0.95 and 0.05 are 0.1 apart, not 0.9.
double HueDistance(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 1.0);
    return std::min(d, 1.0 - d);
}

} // namespace

QImage TurnedPicture(const QImage& pixels, double turn, QRgb fill)
{
    const int quarters = QuarterTurns(turn);
    return quarters >= 0 ? TurnedByQuarters(pixels, quarters) : TurnedFinely(pixels, turn, fill);
}

QImage InvertedPicture(const QImage& pixels)
{
    QImage inverted = pixels.copy();
    if (!inverted.isNull())
        inverted.invertPixels(QImage::InvertRgb);
    return inverted;
}

// Pushes a value away from the mean around it, strength being a percentage: value 100 with mean 80
// at strength 50 becomes 100 + 0.5 * 20 = 110. Flat areas equal their mean and stay as they are.
QImage SharpenedPicture(const QImage& pixels, int kernel, int strength)
{
    QImage sharpened = pixels.copy();
    if (sharpened.isNull())
        return sharpened;
    const int w = pixels.width();
    const int h = pixels.height();
    const int channels = pixels.format() == QImage::Format_Grayscale8 ? 1 : 3;
    const double amount = strength / 100.0;
    for (int c = 0; c < channels; ++c) {
        // Taken from the source rather than from the picture being written.
        const std::vector<double> values = Channel(pixels, c);
        const std::vector<double> means = BoxMeans(values, w, h, kernel);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i = std::size_t(y) * w + x;
                const std::uint8_t value = Clamped(values[i] + amount * (values[i] - means[i]));
                if (channels == 1) {
                    sharpened.scanLine(y)[x] = value;
                    continue;
                }
                // Each pass replaces one channel and keeps the other two and the alpha, so the
                // three passes build up the pixel.
                QRgb& pixel = reinterpret_cast<QRgb*>(sharpened.scanLine(y))[x];
                const int red = c == 0 ? value : qRed(pixel);
                const int green = c == 1 ? value : qGreen(pixel);
                const int blue = c == 2 ? value : qBlue(pixel);
                pixel = qRgba(red, green, blue, qAlpha(pixel));
            }
        }
    }
    return sharpened;
}

QImage SaturatedPicture(const QImage& pixels, double factor)
{
    QImage saturated = pixels.copy();
    if (saturated.isNull() || saturated.format() == QImage::Format_Grayscale8)
        return saturated;
    for (int y = 0; y < saturated.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(saturated.scanLine(y));
        for (int x = 0; x < saturated.width(); ++x) {
            const QRgb pixel = line[x];
            // Factor 0 leaves this grey, 1 the old colour, and more moves away from grey: red 200
            // over grey 100 at factor 1.5 becomes 250.
            const double grey = qGray(pixel);
            line[x] = qRgba(Clamped(grey + factor * (qRed(pixel) - grey)), Clamped(grey + factor * (qGreen(pixel) - grey)),
                            Clamped(grey + factor * (qBlue(pixel) - grey)), qAlpha(pixel));
        }
    }
    return saturated;
}

QImage HueKeyedPicture(const QImage& pixels, double hue, double range, double softness, double minSaturation,
                       double minValue)
{
    if (hue < 0)
        return pixels.copy();
    QImage keyed = pixels.convertToFormat(QImage::Format_ARGB32);
    if (keyed.isNull())
        return keyed;
    for (int y = 0; y < keyed.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            const QColor colour = QColor::fromRgb(line[x]);
            // Greys have no hue (hsvHueF gives -1); they and pixels too pale or too dark for the
            // limits keep their alpha.
            if (colour.hsvHueF() < 0 || colour.hsvSaturationF() < minSaturation || colour.valueF() < minValue)
                continue;
            const double distance = HueDistance(colour.hsvHueF(), hue);
            // Alpha is 0 up to range, then climbs to 1 across softness: with range 0.1 and
            // softness 0.1, a distance of 0.15 gives 0.5.
            double alpha = 1.0;
            if (distance <= range)
                alpha = 0.0;
            else if (softness > 0 && distance < range + softness)
                alpha = (distance - range) / softness;
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]),
                            std::min(int(Clamped(alpha * 255.0)), qAlpha(line[x])));
        }
    }
    return keyed;
}

QImage MaskedPicture(const QImage& pixels, const QImage& mask)
{
    QImage masked = pixels.convertToFormat(QImage::Format_ARGB32);
    if (masked.isNull())
        return masked;
    for (int y = 0; y < masked.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        const std::uint8_t* alpha = mask.constScanLine(y);
        // The mask replaces any alpha the picture had; the two are not multiplied.
        for (int x = 0; x < masked.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha[x]);
    }
    return masked;
}

} // namespace qyvImage::detail
