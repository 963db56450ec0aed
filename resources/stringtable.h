#pragma once

#include <QString>

// The program's string table: message texts, captions and names, looked up by the number
// the rest of the program knows them by. Returns an empty string for an unknown id.
QString LoadStringResource(unsigned int id);

// Whether the table holds a text for the id (an empty text is a text).
bool HasStringResource(unsigned int id);
