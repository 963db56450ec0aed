#include "design/editors/outlinefaces.h"

#include <QFontDatabase>

QStringList OutlineFaces()
{
    const QFontDatabase database;
    QStringList faces;
    for (const QString& family : database.families()) {
        // Bitmap-only families do not scale to every size a template asks for.
        if (!database.isScalable(family) || database.writingSystems(family).contains(QFontDatabase::Symbol))
            continue;
        if (!faces.contains(family))
            faces.append(family);
    }
    faces.sort();
    return faces;
}
