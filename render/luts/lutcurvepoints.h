#pragma once

#include "imaging/lutobject.h"

#include <QPoint>

#include <vector>

// A tone curve as the points the user drags: x the input level, y the output level, both 0 to
// 255, sorted by x without repeats, the first at x 0 and the last at x 255. Between two
// points the curve runs straight, rounded to whole levels.
using LutCurvePoints = std::vector<QPoint>;

qyvImage::LutObject::Curve CurveOfPoints(const LutCurvePoints& points);

// The fewest points, found from the left, whose straight runs give back exactly this curve:
// a curve the editor drew comes back as about the points it was drawn with, and any stored
// curve survives being shown and taken back unedited.
LutCurvePoints PointsOfCurve(const qyvImage::LutObject::Curve& curve);
