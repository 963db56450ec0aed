#pragma once

#include <QString>

// The readable form of an order item's package options ("<tag>value</tag>,<tag>value</tag>"):
// the values joined by "; ", with "&comma;" in a value turned back into ",". The elements are
// taken one after another with one separator character between them; the first that is not
// a complete element ends the text.
QString OptionValuesText(const QString& packageOptions);
