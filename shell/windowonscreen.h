#pragma once

class QRect;
class QWidget;

// Where the rectangle comes to lie when it is moved, no further than it must, into room; one
// larger than room keeps its top left corner in room.
QRect MovedInto(const QRect& rect, const QRect& room);

// Moves a window that stands on its own (a dialog, a floating bar) onto the screen that holds
// its centre, or else the screen nearest to it, wholly where it fits: a place remembered from
// a larger screen, or one first worked out near an edge, never leaves it partly out of reach.
void KeepOnScreen(QWidget& window);
