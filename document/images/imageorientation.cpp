#include "document/images/imageorientation.h"

#include "document/images/imagecolorsettings.h"

#include <QTransform>

namespace {

QImage Turned(const QImage& image, std::int32_t orientation, std::int32_t direction)
{
    double degrees = 0.0;
    switch (orientation) {
    case 1: degrees = direction * -90.0; break;
    case 2: degrees = 180.0; break;
    case 3: degrees = direction * 90.0; break;
    default: return image;
    }
    return image.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
}

QImage Flipped(const QImage& image, bool flipHorizontal, bool flipVertical)
{
    return flipHorizontal || flipVertical ? image.mirrored(flipHorizontal, flipVertical) : image;
}

} // namespace

QImage ApplyOrientationToQImage(const QImage& image, std::int32_t orientation, bool flipHorizontal, bool flipVertical,
                                std::int32_t direction)
{
    // Taking the orientation off reverses the order of its steps: mirroring a turned picture
    // and turning it back first would leave it half a turn out for a quarter turn.
    if (direction < 0)
        return Turned(Flipped(image, flipHorizontal, flipVertical), orientation, direction);
    return Flipped(Turned(image, orientation, direction), flipHorizontal, flipVertical);
}

QImage ApplyOrientationToQImage(const QImage& image, const ImageColorSettings& settings, std::int32_t direction)
{
    return ApplyOrientationToQImage(image, settings.rotation, settings.flipHorizontal, settings.flipVertical, direction);
}
