/*
 * Renders into an off-screen image through a painter that stays open until Release, and copies
 * pixels between images and painters. Create makes a fresh image and passes it to CreateOn, which
 * sets its resolution and fills it before the previous bitmap is let go. The painter works on
 * m_bitmap itself, so it has to be ended before that image is moved out or replaced.
 */
#include "foundation/graphics/bitmapdc.h"

#include "foundation/graphics/muldiv.h"

#include <QColor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTransform>

#include <cstdlib>
#include <utility>

namespace {

// The resolution of a bitmap header: pixels per metre from dots per inch.
int DotsPerMetre(int dotsPerInch)
{
    // An inch is 0.0254 m, so 96 dpi gives 960000 ÷ 254 = 3779.5, rounded to 3780.
    return MulDiv(dotsPerInch, 10000, 254);
}

QColor FromColorRef(CBitmapDC::Color color)
{
    // Red is the lowest byte: 0x00FF8000 becomes red 0, green 128, blue 255.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

} // namespace

bool CBitmapDC::Create(int dpiX, int dpiY, int width, int height)
{
    if (width <= 0 || height == 0)
        return false;
    return CreateOn(QImage(width, std::abs(height), QImage::Format_RGB888), dpiX, dpiY);
}

bool CBitmapDC::CreateOn(QImage bitmap, int dpiX, int dpiY)
{
    if (bitmap.isNull())
        return false;
    bitmap.setDotsPerMeterX(DotsPerMetre(dpiX));
    bitmap.setDotsPerMeterY(DotsPerMetre(dpiY));
    // A fresh device-independent bitmap is black.
    bitmap.fill(m_fillColor == kNoFill ? QColor(Qt::black) : FromColorRef(m_fillColor));

    Release();
    m_bitmap = std::move(bitmap);
    if (!m_painter.begin(&m_bitmap)) {
        m_bitmap = QImage();
        return false;
    }
    // Set only now, because the Release above puts both back to 0.
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    return true;
}

bool CBitmapDC::CreateForDisplay(int dpiX, int dpiY, int width, int height)
{
    // The cast gives null without an application object or with one that is not a GUI application,
    // and only then is the screen asked for.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !QGuiApplication::primaryScreen())
        return false;
    return Create(dpiX, dpiY, width, height);
}

void CBitmapDC::Release(QImage* receiver)
{
    if (m_painter.isActive())
        m_painter.end();
    if (receiver)
        *receiver = std::move(m_bitmap);
    m_bitmap = QImage();
    m_dpiX = 0;
    m_dpiY = 0;
}

bool CopyToBitmap(QImage& output, QPainter* source, const QRect& rect)
{
    output = QImage();
    if (!source || !source->isActive())
        return false;
    // The copies below count in device pixels, so the painter's whole transform is applied first:
    // under a scale of 2, a rectangle at (10, 10) starts at (20, 20).
    const QRect deviceRect = source->combinedTransform().mapRect(rect);
    QPaintDevice* device = source->device();
    switch (device->devType()) {
    case QInternal::Image:
        output = static_cast<const QImage*>(device)->copy(deviceRect);
        break;
    case QInternal::Pixmap:
        output = static_cast<const QPixmap*>(device)->copy(deviceRect).toImage();
        break;
    default:
        return false;
    }
    return !output.isNull();
}

bool DrawBitmap(const QImage& bitmap, QPainter* target, const QRect& rect)
{
    if (!target || !target->isActive())
        return false;
    // Saving and restoring keeps the changed composition mode from reaching the caller's later
    // drawing.
    target->save();
    // The bitmap replaces what the rectangle showed, as a copy does.
    target->setCompositionMode(QPainter::CompositionMode_Source);
    target->drawImage(rect.topLeft(), bitmap, QRect(QPoint(0, 0), rect.size()));
    target->restore();
    return true;
}
