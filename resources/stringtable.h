#pragma once

#include <QString>

#include <initializer_list>

// The program's string table: message texts, captions and names, looked up by the number
// the rest of the program knows them by. Returns an empty string for an unknown id.
QString LoadStringResource(unsigned int id);

// Whether the table holds a text for the id (an empty text is a text).
bool HasStringResource(unsigned int id);

// The texts mark their inserts by number with the format between exclamation marks ("%1!s!",
// "%2!d!"); each becomes the value of its number, first the first. A mark without a value
// stays as it is.
QString FormatInserts(QString text, std::initializer_list<QString> values);
