/*
 * Wraps PNG resources as icons and caches them by name, so repeated requests skip the loading.
 */
#include "groupnames/editor/groupnamesicons.h"

#include "foundation/graphics/pngresource.h"

#include <QHash>

QIcon GroupNamesIcon(const QString& name)
{
    static QHash<QString, QIcon> cache;
    auto found = cache.find(name);
    if (found == cache.end())
        found = cache.insert(name, QIcon(LoadPngResource(name)));
    return *found;
}
