#pragma once

#include "faces/faceservice.h"

namespace facesdk {

// Templates are the local binary pattern histograms of OpenCV's LBPH face recogniser (radius
// 1, 8 neighbours, an 8 x 8 grid of cells) over a grey chip of 100 x 100 pixels in which the
// eye centres lie level, 50 pixels apart, 25 pixels from the top. The chip keeps to the inner
// face, from the brows to the chin and not past the cheeks, because a face is often cut out of
// a larger picture by a box that ends about there: a chip reaching past it would fill the rest
// with copies of the cut's edge, and each cut of one face would give another template. Two
// templates are as far apart as the chi-square distance of their histograms; the score maps
// that distance onto 0-1 (MatchScoreOfDistance). The index is a k-nearest search over all its
// templates.
//
// Stored form, little-endian: the tag "LBPH", a 32-bit version (1), a 32-bit count of bins
// (16384), then the bins as 32-bit floats.
RecognizerPtr CreateLbphRecognizer();

// 1 - distance / 800, not below 0: the same face at full size and at 220 pixels wide lies
// about 45 apart, two people 100 to 145, so 0.9 falls between them at 80.
double MatchScoreOfDistance(double distance);

} // namespace facesdk
