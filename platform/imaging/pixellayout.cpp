/*
 * Brings a picture to one of three in-memory formats, picked by bit depth. ToEngineLayout settles
 * the depth, asking NaturalBits when the caller passes 0, takes the format from EngineFormat, and
 * sends a picture through OntoWhite when the target cannot hold its alpha. A failed allocation
 * travels back as a null image.
 */
#include "imaging/pixellayout_p.h"

#include "imaging/interfaces.h"

#include <QColorSpace>

namespace qyvImage::detail {
namespace {

// Each pixel composed over white with its alpha.
QImage OntoWhite(const QImage& image)
{
    QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage flat(source.size(), QImage::Format_RGB32);
    // Covers a null input as well as a failed allocation; ToEngineLayout hands the null on.
    if (source.isNull() || flat.isNull())
        return QImage();
    // The new image does not take over the source's resolution or colour space by itself.
    flat.setDotsPerMeterX(source.dotsPerMeterX());
    flat.setDotsPerMeterY(source.dotsPerMeterY());
    flat.setColorSpace(source.colorSpace());
    // The 127 rounds to the nearest value: 100 at alpha 128 gives (12800 + 32385 + 127) / 255 =
    // 177.
    const auto over = [](int value, int alpha) { return (value * alpha + 255 * (255 - alpha) + 127) / 255; };
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int alpha = qAlpha(in[x]);
            out[x] = qRgb(over(qRed(in[x]), alpha), over(qGreen(in[x]), alpha), over(qBlue(in[x]), alpha));
        }
    }
    return flat;
}

} // namespace

bool IsBitDepthArgument(int bits)
{
    return bits == 0 || bits == kBitsGrey || bits == kBitsColour || bits == kBitsAlpha;
}

int NaturalBits(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return kBitsGrey;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        // A palette tells cheaply whether the picture is grey; colour pictures are not scanned.
        if (image.isGrayscale() && !image.hasAlphaChannel())
            return kBitsGrey;
        break;
    default:
        break;
    }
    return image.hasAlphaChannel() ? kBitsAlpha : kBitsColour;
}

int NaturalBits(QImage::Format format)
{
    // A bare format has no palette to look at, so an indexed picture is never grey here, though
    // the other overload may find it so.
    if (format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16)
        return kBitsGrey;
    return QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha ? kBitsAlpha : kBitsColour;
}

QImage::Format EngineFormat(int bits)
{
    switch (bits) {
    case kBitsGrey:
        return QImage::Format_Grayscale8;
    case kBitsAlpha:
        return QImage::Format_ARGB32;
    default:
        return QImage::Format_RGB32;
    }
}

QImage ToEngineLayout(const QImage& image, int bits)
{
    const int target = bits == 0 ? NaturalBits(image) : bits;
    const QImage::Format format = EngineFormat(target);
    // The result then shares its pixels with image.
    if (image.format() == format)
        return image;
    if (target != kBitsAlpha && image.hasAlphaChannel()) {
        const QImage flat = OntoWhite(image);
        return target == kBitsColour || flat.isNull() ? flat : flat.convertToFormat(format);
    }
    return image.convertToFormat(format);
}

} // namespace qyvImage::detail
