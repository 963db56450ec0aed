#pragma once

#include <QString>

class QCollator;

// How the grid orders cell texts: by the collation of the user's locale, and in natural
// order with a text's leading number ahead of it, so that 2a comes before 10a.

// The collator of the user's locale, made again when the default locale changes. Sort keys
// made with it compare as CompareCellTexts does.
const QCollator& CellCollator();

// The leading run of decimal digits without its leading zeros ("0" for a run of zeros); a
// null text when the text does not start with a digit.
QString NaturalSortNumber(const QString& text);

// What natural order puts ahead of a text: "_" for an empty text, "?" for one that does not
// start with a digit, else its leading number right-aligned in width characters padded
// with spaces (a longer number is not cut).
QString NaturalSortPrefix(const QString& text, int width = 10);

// Below, equal to or above 0 as a sorts before, with or after b. In natural order the
// prefixes of both texts are made as wide as the longer of their numbers, so that numbers
// of any length compare by value.
int CompareCellTexts(const QString& a, const QString& b, bool natural);
