/*
 * Collects the drawing in an image of device pixels and puts it on the target in one draw. The
 * constructor picks the route: m_drawing starts as the target and moves to m_painter only once the
 * image and its painter are ready, and Flush compares that pointer to learn whether there is an
 * image to copy.
 */
#include "foundation/graphics/memdc.h"

#include "foundation/graphics/bitmapdc.h"

#include <QTransform>

CMemDC::CMemDC(QPainter* target, const QRect& rect, bool copyBackground)
    : m_target(target)
    , m_drawing(target)
{
    const bool drawable = target && target->isActive();
    const QTransform toDevice = drawable ? target->combinedTransform() : QTransform();
    // A target scaled by 2 turns a 100 x 50 rectangle into a 200 x 100 image, so no detail is
    // lost.
    const QRect deviceRect = toDevice.mapRect(rect);
    m_image = QImage(deviceRect.size(), QImage::Format_ARGB32_Premultiplied);
    if (m_image.isNull())
        return;
    m_image.fill(Qt::transparent);
    QImage background;
    if (copyBackground && drawable && CopyToBitmap(background, target, rect))
        m_image = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!m_painter.begin(&m_image)) {
        m_image = QImage();
        return;
    }
    // The caller draws in the target's logical coordinates; they land on the image shifted
    // by where the image lies on the target.
    m_painter.setTransform(toDevice * QTransform::fromTranslate(-deviceRect.x(), -deviceRect.y()));
    if (drawable) {
        m_painter.setFont(target->font());
        m_painter.setRenderHints(target->renderHints());
    }
    m_devicePosition = deviceRect.topLeft();
    m_drawing = &m_painter;
}

// m_painter is declared after m_image and so is destroyed first, while the image it paints on
// still exists.
CMemDC::~CMemDC() = default;

bool CMemDC::Flush()
{
    if (m_drawing != &m_painter)
        return true;
    if (!m_target || !m_target->isActive())
        return false;
    m_target->save();
    // The image is already in device pixels, so the target's transform must not be applied to it a
    // second time.
    m_target->resetTransform();
    m_target->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_target->setOpacity(1.0);
    m_target->drawImage(m_devicePosition, m_image);
    m_target->restore();
    return true;
}
