#pragma once

#include "designengine/designelement.h"

#include <QString>

// The page size New gives a template of each kind, remembered across runs (profile section
// "Design", values "Size<kind>" of the form "<unit> <width> <height>").

// The kind's size in the user's measurement unit (millimetres with the metric option, else
// inches); an abstract size comes as it is, and a kind never set is all zero.
PageExtent GetDesignSizePreset(int kind);
void SetDesignSizePreset(int kind, const PageExtent& extent);
// At start-up: the group page size, inch 10 × 8 when what is stored is not a usable size.
void LoadDesignSizePresets();
// At exit: every kind's size.
void SaveDesignSizePresets();

// A group page's size text "W:H:N" (W and H in hundredths of a millimetre): millimetres
// W/100 × H/100, and N into number. An empty text is the relative 1 × 1 and leaves number
// alone; a missing or unreadable field reads as 0.
PageExtent ParseExtentText(const QString& text, int& number);
