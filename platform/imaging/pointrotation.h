#pragma once

#include <QPointF>

namespace qyvImage {

// The angle in radians of a rotation given as a fraction of a full turn: only the fractional
// turn counts, so 1.25 and 0.25 give the same angle.
double TurnRadians(double turns);

// v rounded to five decimal places, halves away from zero. The rounding is done in double,
// so large magnitudes keep their value; a non-finite value stays what it was.
double RoundTo5Places(double v);

// (x, y) turned about (centreX, centreY) by angle, a fraction of a full turn; a positive
// angle turns x towards negative y. The four exact quarter turns 0, 0.25, 0.5 and 0.75 are
// worked out exactly; any other angle (1.25 and -0.75 among them) goes through sine and
// cosine of its fractional part, and the result is rounded with RoundTo5Places so that
// corners of a turned frame compare equal however they were reached.
QPointF RotatePoint(double x, double y, double centreX, double centreY, double angle);

} // namespace qyvImage
