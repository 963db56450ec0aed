#pragma once

#include <QSize>

class QFont;

// The dialog base units of a font: the average width of its letters and its height, in
// pixels. Sizes that the controls give in dialog units scale with them.
QSize DialogBaseUnitsOf(const QFont& font);

// The dialog base units of the application's font, measured once on first use: sizes made
// from them stay the same for the run of the program.
QSize DialogBaseUnits();

// A size given in dialog units, in pixels of those base units: a horizontal unit is a quarter
// of the average width, a vertical one an eighth of the height, each product cut to whole pixels.
QSize DialogUnitsToPixels(const QSize& dialogUnits, const QSize& baseUnits);
