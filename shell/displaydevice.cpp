/*
 * Converts an engine image to a QImage and paints it stretched into the target; an unreadable
 * image is logged and the painter left alone.
 */
#include "shell/displaydevice.h"

#include "foundation/graphics/bmptoimage.h"
#include "shell/shelllog.h"

#include <QPainter>
#include <QRect>

namespace DisplayDevice {

void DrawImage(QPainter* dc, const QRect& target, qyvImage::IImage* image)
{
    const QImage pixels = BitmapToQImage(ComPtr<qyvImage::IImage>(image));
    if (pixels.isNull()) {
        qCWarning(lcShell) << "an image cannot be read for display";
        return;
    }
    dc->drawImage(target, pixels);
}

} // namespace DisplayDevice
