#include "document/jobfile/jobfilegraphicpaths.h"

#include "foundation/files/pathkinds.h"
#include "foundation/files/pathtext.h"

namespace {

QString WithSlashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The search path made a folder of this job; empty when it has no meaning for the job.
QString SearchFolder(QString path, const QString& jobFolder, const QString& jobTitle, bool untitled)
{
    if (IsUncPath(path))
        return QString();
    const QString title = QStringLiteral("@+");
    const QString folder = QStringLiteral("@\\");
    if (untitled && (path.contains(title) || path.contains(folder)))
        return QString();
    path.replace(title, jobTitle);
    path.replace(folder, AddTrailingBackslash(jobFolder));
    if (IsAbsolutePath(path))
        return path;
    if (untitled || IsDriveRelativePath(path))
        return QString();
    return JoinPath(jobFolder, StripDotPrefix(path));
}

} // namespace

namespace jobfile {

QStringList GraphicPathCandidates(const QString& name, const QString& jobFolder, const QString& jobTitle,
                                  bool untitled, const QStringList& searchPaths)
{
    QStringList candidates;
    if (name.isEmpty())
        return candidates;
    if (IsAbsolutePath(name))
        candidates.append(WithSlashes(name));
    QStringList names{GetFileNameFromPath(name)};
    if (names.front() != name)
        names.append(name);
    for (const QString& candidate : names) {
        for (const QString& path : searchPaths) {
            const QString folder = SearchFolder(path, jobFolder, jobTitle, untitled);
            if (!folder.isEmpty())
                candidates.append(WithSlashes(JoinPath(folder, candidate)));
        }
        if (untitled)
            continue;
        candidates.append(WithSlashes(JoinPath(jobFolder, candidate)));
        for (const char* beside : {"#graphics/", "#images/"})
            candidates.append(WithSlashes(JoinPath(jobFolder, jobTitle) + QLatin1String(beside) + candidate));
    }
    return candidates;
}

} // namespace jobfile
