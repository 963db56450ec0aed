#include "foundation/graphics/pngresource.h"

// The pictures are compiled into this library; a static library's resources are registered
// only when somebody asks for them. (Outside any namespace, as the registration's name is.)
static void RegisterPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pngresources);
        return true;
    }();
    (void)registered;
}

QPixmap LoadPngResource(const QString& name)
{
    RegisterPictures();
    QPixmap picture;
    // A name is one resource name, never a path to the program's other resources.
    if (name.isEmpty() || name.contains(u'/'))
        return picture;
    // Resource names are kept in capitals, as the system compares them; the format is taken
    // from the data.
    picture.load(QStringLiteral(":/png/") + name.toUpper());
    return picture;
}
