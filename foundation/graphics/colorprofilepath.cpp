#include "foundation/graphics/colorprofilepath.h"

#include "foundation/foundationlog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kProfileFolder = QStringLiteral("color/icc");

bool IsBareName(const QString& text)
{
    return !text.isEmpty() && !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\'))
        && !text.contains(QStringLiteral(".."));
}

} // namespace

bool ResolveColorProfilePath(const QString& text, QString& path)
{
    path.clear();
    if (QDir::isAbsolutePath(text)) {
        path = text;
        return true;
    }
    if (!IsBareName(text)) {
        qCWarning(lcFoundation) << "refused colour profile name" << text;
        return false;
    }
    // The user's data folder comes first, so a profile of the user's own shadows the system's.
    for (const QString& dataFolder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString candidate = QDir(dataFolder).filePath(kProfileFolder + QLatin1Char('/') + text);
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            return true;
        }
    }
    qCWarning(lcFoundation) << "no colour profile folder holds" << text;
    return false;
}
