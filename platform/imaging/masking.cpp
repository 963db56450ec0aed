#include "imaging/masking_p.h"

#include "imaging/pixellayout_p.h"

#include <QPainter>

namespace qyvImage::detail {

QRgb ColourOfColorRef(std::int32_t colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QImage GreyLevels(const QImage& pixels)
{
    return pixels.convertToFormat(QImage::Format_Grayscale8);
}

QImage AlphaLevels(const QImage& pixels)
{
    QImage levels(pixels.size(), QImage::Format_Grayscale8);
    if (levels.isNull())
        return levels;
    const QImage argb = pixels.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* level = levels.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            level[x] = std::uint8_t(qAlpha(line[x]));
    }
    return levels;
}

QImage Opaque(const QImage& pixels)
{
    // Dropping alpha keeps the stored colours: the picture is not composed onto anything.
    return pixels.convertToFormat(QImage::Format_RGB32);
}

QImage BlankPicture(QSize size, int bits)
{
    QImage blank(size, EngineFormat(bits));
    if (!blank.isNull())
        blank.fill(Qt::white);
    return blank;
}

QImage FilledPicture(const QImage& pixels, const QRect& area, QRgb colour)
{
    QImage filled = pixels.copy();
    if (filled.isNull())
        return filled;
    QPainter painter(&filled);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area.intersected(filled.rect()), QColor(colour));
    return filled;
}

} // namespace qyvImage::detail
