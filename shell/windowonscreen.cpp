#include "shell/windowonscreen.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace {

// The distance from the point to the rectangle, 0 inside it, along both axes added.
int DistanceTo(const QPoint& point, const QRect& rect)
{
    const int dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const int dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx + dy;
}

} // namespace

QRect MovedInto(const QRect& rect, const QRect& room)
{
    QRect moved = rect;
    if (moved.right() > room.right())
        moved.moveRight(room.right());
    if (moved.bottom() > room.bottom())
        moved.moveBottom(room.bottom());
    if (moved.left() < room.left())
        moved.moveLeft(room.left());
    if (moved.top() < room.top())
        moved.moveTop(room.top());
    return moved;
}

void KeepOnScreen(QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QScreen* nearest = nullptr;
    int distance = INT_MAX;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const int d = DistanceTo(frame.center(), screen->availableGeometry());
        if (d < distance) {
            distance = d;
            nearest = screen;
        }
    }
    if (!nearest)
        return;
    const QRect moved = MovedInto(frame, nearest->availableGeometry());
    if (moved.topLeft() != frame.topLeft())
        window.move(window.pos() + (moved.topLeft() - frame.topLeft()));
}
