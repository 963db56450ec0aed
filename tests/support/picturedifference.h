#pragma once

class QImage;

// The largest difference of one colour channel between two pictures of one size; 256 when
// the sizes differ.
int LargestDifference(const QImage& a, const QImage& b);
