#pragma once

#include <QPen>

// The pens of the group photo's boxes and lines, made once for the whole program: widths are
// in image pixels, so they scale with the view.
const QPen& NoFacePen();
const QPen& RecognizedFacePen();
const QPen& MatchedFacePen();
const QPen& IgnoredFacePen();
const QPen& RowLinePen();
const QPen& DragLinePen();

// The box pen of a naming status; an unknown status draws as an unnamed face.
const QPen& statusPen(int status);
