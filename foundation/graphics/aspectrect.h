#pragma once

#include <QRect>

// Fitting rectangles (left, top, width, height) to an aspect ratio a : b. A ratio with a
// zero side leaves the rectangle as it is.

// The largest rectangle of the ratio inside the rectangle, centred.
QRect FitAspectRect(const QRect& rect, int a, int b);

// The smallest rectangle of the ratio that covers the rectangle, centred.
QRect FillAspectRect(const QRect& rect, int a, int b);

// A rectangle of a × s by b × s (rounded) centred on the rectangle; when the difference in
// size is odd, the extra pixel lies before it (left, or above).
QRect CenterScaledRect(const QRect& rect, float s, int a, int b);
