#pragma once

#include <QString>

// Scanners for the design renderer's format texts: each takes what it reads off the front of
// the text.

// False, leaving the text, when it is empty or does not start with c.
bool TakeLeadingChar(QString& text, QChar c);
// The longest leading part with no character of set.
QString TakeSpanExcluding(QString& text, const QString& set);
// The longest leading part made only of characters of set.
QString TakeSpanIncluding(QString& text, const QString& set);
