#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

// The flicker-free paint surface of a paint handler: made over the handler's painter and the
// rectangle to repaint, drawn into with the same logical coordinates as the target, and
// copied to the target in one step by Flush. When no off-screen image can be made (an empty
// rectangle, no memory) the drawing goes straight to the target, so drawing on the object
// always works.
//
// The off-screen image starts transparent, so that what the handler leaves unpainted keeps
// what the target shows; with copyBackground it starts as a copy of the target's pixels
// where the target's device can be read (images and pixmaps), for drawing that blends with
// what is there.
class CMemDC {
public:
    // The target may be null: the drawing then has nowhere to go but the off-screen image.
    CMemDC(QPainter* target, const QRect& rect, bool copyBackground = false);
    // Does not copy anything to the target: call Flush to show the drawing.
    ~CMemDC();

    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // The painter to draw with: the off-screen one, or the target itself.
    QPainter* Get() { return m_drawing; }
    QPainter* operator->() { return m_drawing; }

    // Copies the off-screen image onto the target's rectangle; true at once when the drawing
    // went straight to the target, false when there is no target. May be called again.
    bool Flush();

private:
    QPainter* m_target;
    QImage m_image;
    QPainter m_painter;
    QPainter* m_drawing;
    QPoint m_devicePosition; // where the image lies on the target's device
};
