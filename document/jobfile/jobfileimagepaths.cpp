#include "document/jobfile/jobfileimagepaths.h"

#include "foundation/files/pathkinds.h"
#include "foundation/files/pathtext.h"

namespace {

QString MadePath(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

namespace jobfile {

QStringList ImagePathCandidates(const QString& storedPath, const QString& jobFolder, const QString& jobTitle,
                                const QStringList& searchFolders)
{
    QStringList candidates;
    if (storedPath.isEmpty())
        return candidates;
    if (IsAbsolutePath(storedPath))
        candidates.append(storedPath);
    const QString name = GetFileNameFromPath(storedPath);
    for (QString entry : searchFolders) {
        if (IsUncPath(entry))
            continue;
        entry.replace(QStringLiteral("@+"), jobTitle);
        if (!IsAbsolutePath(entry)) {
            if (IsDriveRelativePath(entry))
                continue;
            entry = JoinPath(jobFolder, StripDotPrefix(entry));
        }
        candidates.append(MadePath(JoinPath(entry, name)));
    }
    candidates.append(MadePath(JoinPath(jobFolder, name)));
    candidates.append(MadePath(JoinPath(jobFolder, jobTitle) + QStringLiteral("#images/") + name));
    return candidates;
}

QStringList ImageFileAlternatives(const QString& storedPath)
{
    QStringList alternatives;
    const QString extension = GetFileExtension(storedPath);
    const QString stem = AddTrailingBackslash(GetFolderFromPath(storedPath)) + GetFileTitleFromPath(storedPath);
    for (const QString& other : {QStringLiteral("PNG"), QStringLiteral("JPG"), QStringLiteral("JPEG")}) {
        if (other.compare(extension, Qt::CaseInsensitive) == 0)
            continue;
        alternatives.append(stem + u'.' + other);
        alternatives.append(stem + u'.' + other.toLower());
    }
    return alternatives;
}

} // namespace jobfile
