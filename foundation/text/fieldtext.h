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

// The characters from start up to (not including) end, both clamped to the text, with the
// spaces at both ends removed.
QString MidTrimmed(const QString& text, int start, int end);

// The text without the spaces at both ends; other blank characters (tabs, line breaks) stay.
QString TrimBlanks(const QString& text);
