/*
 * Cuts a path at its last separator of either kind: "art/logo.png" becomes "...\logo.png", while a
 * bare "logo.png" stays whole.
 */
#include "details/graphicsourcetext.h"

#include <algorithm>

QString GraphicSourceText(const QString& source)
{
    if (source.isEmpty())
        return QStringLiteral("...");
    const int slash = std::max(source.lastIndexOf(QLatin1Char('\\')), source.lastIndexOf(QLatin1Char('/')));
    if (slash < 0)
        return source;
    return QStringLiteral("...\\") + source.mid(slash + 1);
}
