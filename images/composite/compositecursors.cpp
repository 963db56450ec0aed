/*
 * Paints two 32-pixel cursors on transparent pixmaps; both use the same arrow, with the hot spot
 * on its tip at 0, 0.
 */
#include "images/composite/compositecursors.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

constexpr int kCursorSize = 32;

// An arrow with its tip at the top-left pixel, black with a white rim.
void PaintArrow(QPainter& painter)
{
    const QPolygon arrow({QPoint(0, 0), QPoint(0, 15), QPoint(4, 11), QPoint(7, 17), QPoint(9, 16), QPoint(6, 10),
                          QPoint(11, 10)});
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
}

QPixmap BlankCursor()
{
    QPixmap pixmap(kCursorSize, kCursorSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QCursor MakeCompositeArrowCursor()
{
    QPixmap pixmap = BlankCursor();
    {
        // The inner block ends the painter before the cursor is made from the pixmap, which must
        // not still be painted on.
        QPainter painter(&pixmap);
        PaintArrow(painter);
    }
    return QCursor(pixmap, 0, 0);
}

QCursor MakeCompositeCreateCursor()
{
    QPixmap pixmap = BlankCursor();
    {
        QPainter painter(&pixmap);
        PaintArrow(painter);
        const QRect box(14, 16, 15, 12);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(box);
        painter.setPen(Qt::NoPen);
        // Each handle is a 3 by 3 square centred on a corner pixel: the corner at 14, 16 fills
        // columns 13 to 15 and rows 15 to 17.
        painter.setBrush(Qt::black);
        for (const QPoint& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            painter.drawRect(QRect(corner - QPoint(1, 1), QSize(3, 3)));
    }
    return QCursor(pixmap, 0, 0);
}
