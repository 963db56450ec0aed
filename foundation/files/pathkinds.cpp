/*
 * Classifies path texts by their leading characters, with "/" and "\" treated alike except for a
 * POSIX root, which only "/" can open.
 */
#include "foundation/files/pathkinds.h"

namespace {

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

bool StartsWithTwoSeparators(const QString& path)
{
    return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

bool IsPosixRootPath(const QString& path)
{
    return !path.isEmpty() && path[0] == QLatin1Char('/') && (path.size() == 1 || path[1] != QLatin1Char('/'));
}

} // namespace

bool IsAbsolutePath(const QString& path)
{
    // Tested before the length check, so that "/" and "/a" count as absolute although they are
    // shorter than 3 characters.
    if (IsPosixRootPath(path))
        return true;
    if (path.size() < 3)
        return false;
    if (StartsWithTwoSeparators(path))
        return true;
    return path[1] == QLatin1Char(':') && IsSeparator(path[2]);
}

bool IsDriveRelativePath(const QString& path)
{
    if (path.size() < 2 || path[1] != QLatin1Char(':'))
        return false;
    return path.size() == 2 || !IsSeparator(path[2]);
}

bool IsUncPath(const QString& path)
{
    if (!StartsWithTwoSeparators(path))
        return false;
    // Two separators alone, or a third one right behind them, are accepted without a server name.
    if (path.size() == 2 || IsSeparator(path[2]))
        return true;
    for (int i = 3; i < path.size(); ++i) {
        // The first separator after the name decides: in "\\server\share" it is at index 8 with
        // "s" behind it, which gives false.
        if (IsSeparator(path[i]))
            return i + 1 < path.size() && IsSeparator(path[i + 1]);
    }
    return true;
}

QString StripDotPrefix(const QString& path)
{
    if (path.isEmpty() || path[0] != QLatin1Char('.') || (path.size() > 1 && !IsSeparator(path[1])))
        return path;
    int start = 1;
    while (start < path.size() && IsSeparator(path[start]))
        ++start;
    return path.mid(start);
}
