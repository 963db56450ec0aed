#pragma once

#include <QString>

// The escape character of the LIKE patterns below, as the statements name it: "LIKE ?"
// followed by this clause. Not the backslash, whose meaning in a literal depends on the
// server's SQL mode.
inline constexpr const char* kSqlLikeEscape = " ESCAPE '!'";

// A LIKE pattern that matches the texts beginning with the typed text, every character of
// it, "%", "_" and "!" too, taken literally.
QString SqlLikePrefixPattern(const QString& text);
