/*
 * Pixel operations for transparency and for painting one picture onto another. Opacity travels as
 * a separate 8-bit grey image, 0 clear and 255 opaque: OpacityLevels derives it from a mask, a
 * colour or the alpha channel, and DrawnOver takes it as the alpha of the source it paints.
 * Results are returned as new QImages, and the pictures passed in are not changed.
 */
#include "imaging/masking_p.h"

#include "imaging/pixellayout_p.h"

#include <QPainter>

namespace qyvImage::detail {

QRgb ColourOfColorRef(std::int32_t colour)
{
    // Red sits in the lowest byte, the reverse of QRgb: 0x00102030 gives red 0x30, green 0x20 and
    // blue 0x10.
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
    // A picture without alpha converts with alpha 255, so its levels come out fully opaque.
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
    // Source mode overwrites the old pixels, alpha included, instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // An area 10 wide that starts at x = -5 is cut to the 5 columns from x = 0. QColor built from
    // a QRgb ignores its alpha, so the fill is opaque.
    painter.fillRect(area.intersected(filled.rect()), QColor(colour));
    return filled;
}

QImage OpacityLevels(const QImage& pixels, const QImage& maskLevels, std::int32_t transparentColour)
{
    // The mask is asked first, then the transparent colour, then the alpha; the first one present
    // decides alone. A mask of another size is stretched without regard to its proportions, and
    // converted again because scaling may change the format.
    if (!maskLevels.isNull())
        return maskLevels.size() == pixels.size()
                   ? maskLevels
                   : maskLevels.scaled(pixels.size()).convertToFormat(QImage::Format_Grayscale8);
    if (transparentColour >= 0) {
        // The top byte is masked off here and in the comparison, because both values carry an
        // opaque 0xFF there that says nothing about the colour.
        const QRgb clear = ColourOfColorRef(transparentColour) & 0x00FFFFFFu;
        const QImage rgb = pixels.convertToFormat(QImage::Format_RGB32);
        QImage levels(pixels.size(), QImage::Format_Grayscale8);
        if (levels.isNull() || rgb.isNull())
            return QImage();
        for (int y = 0; y < rgb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            std::uint8_t* level = levels.scanLine(y);
            for (int x = 0; x < rgb.width(); ++x)
                level[x] = (line[x] & 0x00FFFFFFu) == clear ? 0 : 255;
        }
        return levels;
    }
    return pixels.hasAlphaChannel() ? AlphaLevels(pixels) : QImage();
}

QImage DrawnOver(const QImage& target, const QImage& source, const QImage& levels, QPoint at)
{
    QImage over = source.convertToFormat(QImage::Format_ARGB32);
    if (over.isNull())
        return over;
    // The levels must have the source's size, which is what OpacityLevels returns when given the
    // same picture.
    if (!levels.isNull())
        over.setAlphaChannel(levels);
    // Grey pictures are painted in colour and brought back to grey afterwards.
    QImage drawn = target.convertToFormat(target.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (drawn.isNull())
        return drawn;
    {
        // The inner block ends the painter before drawn is converted below.
        QPainter painter(&drawn);
        painter.drawImage(at, over);
    }
    return drawn.convertToFormat(target.format());
}

} // namespace qyvImage::detail
