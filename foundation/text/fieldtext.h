#pragma once

#include <QChar>
#include <QString>

// Fields of the lines of delimited and fixed-width text files.

// Takes the first field off the list: a field in double quotes ends at the first quote
// directly followed by the delimiter, and its doubled quotes become single ones; a plain
// field ends at the first delimiter. The delimiter goes with the field; what follows stays
// in the list. Without an ending, the field runs to the end (for a quoted one, to its last
// quote) and the list becomes empty.
QString ExtractField(QString& list, QChar delimiter);
// The field as ExtractField takes it back off a list: in double quotes, with its quotes
// doubled, when it holds the delimiter or starts with a quote; otherwise as it is.
QString QuoteField(const QString& field, QChar delimiter);

// Cuts one column out of a fixed-width line and trims it. `first` is a zero-based index and
// `last` a one-based position, so a one-character column has last == first + 1; both are
// clamped to the line, and last <= first gives an empty column.
QString ExtractFixedField(const QString& line, int first, int last);

// The text without the spaces at both ends; other blank characters (tabs, line breaks) stay.
QString TrimBlanks(const QString& text);
