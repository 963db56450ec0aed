#include "resources/bitmapresource.h"

// The bitmaps are compiled into this library; a static library's resources are registered
// only when somebody asks for them. (Outside any namespace, as the registration's name is.)
static void RegisterBitmaps()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(bitmaps);
        return true;
    }();
    (void)registered;
}

QString BitmapResourcePath(int id)
{
    RegisterBitmaps();
    return QStringLiteral(":/bitmap/%1").arg(id);
}
