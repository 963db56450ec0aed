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

// A column of a fixed-width line: the characters from the first index (counted from 0) up to
// the last position (counted from 1, so the character at last - 1 is the column's last), both
// clamped to the line, with the spaces at both ends removed; empty when the last position is
// not after the first index.
QString ExtractFixedField(const QString& line, int first, int last);

// The text without the spaces at both ends; other blank characters (tabs, line breaks) stay.
QString TrimBlanks(const QString& text);
