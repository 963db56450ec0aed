#pragma once

#include <QString>

// Turns package options stored as "<tag>value</tag>,<tag>value</tag>" into display text: just
// the values, separated by "; ", each "&comma;" restored to ",". Elements are expected to
// follow each other with a single separator character; parsing stops at the first element
// that is malformed or cut off.
QString OptionValuesText(const QString& packageOptions);
