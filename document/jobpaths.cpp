/*
 * Tells SQL job paths from file paths by a case-sensitive prefix test; a path without the prefix,
 * even an empty one, counts as a file.
 */
#include "document/jobpaths.h"

bool IsSqlJobPath(const QString& path)
{
    return path.startsWith(kSqlJobPathPrefix, Qt::CaseSensitive);
}

bool IsJobFilePath(const QString& path)
{
    return !IsSqlJobPath(path);
}
