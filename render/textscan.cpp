/*
 * Cuts leading characters off a text in place, so successive calls read it from left to right.
 */
#include "render/textscan.h"

namespace {

// The span may be empty, which leaves the text unchanged; a text made up wholly of matching
// characters ends up empty.
QString TakeSpan(QString& text, const QString& set, bool inSet)
{
    int length = 0;
    while (length < text.size() && set.contains(text[length]) == inSet)
        ++length;
    const QString span = text.left(length);
    text.remove(0, length);
    return span;
}

} // namespace

bool TakeLeadingChar(QString& text, QChar c)
{
    if (text.isEmpty() || text[0] != c)
        return false;
    text.remove(0, 1);
    return true;
}

QString TakeSpanExcluding(QString& text, const QString& set)
{
    return TakeSpan(text, set, false);
}

QString TakeSpanIncluding(QString& text, const QString& set)
{
    return TakeSpan(text, set, true);
}
