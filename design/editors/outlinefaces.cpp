#include "design/editors/outlinefaces.h"

#include <QFontDatabase>
#include <QRegularExpression>

QStringList OutlineFaces()
{
    const QFontDatabase database;
    // Where two foundries make a family the system names it "Family [foundry]"; a template
    // names the family alone, as it is drawn.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList faces;
    for (const QString& family : database.families()) {
        // Bitmap-only families do not scale to every size a template asks for.
        if (!database.isScalable(family) || database.writingSystems(family).contains(QFontDatabase::Symbol))
            continue;
        const QString name = QString(family).remove(foundry);
        if (!faces.contains(name))
            faces.append(name);
    }
    faces.sort(Qt::CaseInsensitive);
    return faces;
}
