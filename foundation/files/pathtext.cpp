/*
 * Takes path texts apart and joins them again. The splitting helpers share one backward search for
 * a separator, which returns -1 for none, so that adding 1 gives the start of the last element.
 */
#include "foundation/files/pathtext.h"

namespace {

constexpr QChar kSeparator = u'/';

bool IsSlash(QChar c)
{
    return c == u'/' || c == u'\\';
}

// A separator of path elements, the drive colon included.
bool IsElementSeparator(QChar c)
{
    return IsSlash(c) || c == u':';
}

// The index of the last element separator before the given end, -1 for none.
int LastSeparatorBefore(const QString& path, int end)
{
    for (int i = end - 1; i >= 0; --i) {
        if (IsElementSeparator(path.at(i)))
            return i;
    }
    return -1;
}

} // namespace

QString MakeValidFileName(const QString& text)
{
    static const QString kInvalid = QStringLiteral("\"\\/:|><?*");
    QString name = text;
    for (QChar& c : name) {
        if (kInvalid.contains(c))
            c = u'_';
    }
    return name;
}

QString GetFileNameFromPath(const QString& path)
{
    // The search ends before the last character: in "C:\dir\" it skips the final "\" and finds the
    // one at index 2.
    const int separator = LastSeparatorBefore(path, path.size() - 1);
    return separator < 0 ? path : path.mid(separator + 1);
}

QString GetFileTitleFromPath(const QString& path)
{
    const int start = LastSeparatorBefore(path, path.size()) + 1;
    const int dot = path.lastIndexOf(u'.');
    // The first test also covers a path without a dot, where the index is -1, and a dot in a
    // folder name, as in "a.b/c". The second keeps ".profile" whole.
    if (dot < start || dot == 0)
        return path.mid(start);
    return path.mid(start, dot - start);
}

QString GetFileExtension(const QString& path)
{
    for (int i = path.size() - 1; i >= 0; --i) {
        const QChar c = path.at(i);
        if (c == u'.')
            return path.mid(i + 1);
        if (IsElementSeparator(c))
            break;
    }
    return QString();
}

QString GetFolderFromPath(const QString& path)
{
    const int separator = LastSeparatorBefore(path, path.size());
    // A separator at index 0 gives an empty text too, so "/x" has no folder here.
    return separator > 0 ? path.left(separator) : QString();
}

QString AddTrailingBackslash(const QString& path)
{
    if (path.isEmpty() || IsSlash(path.back()))
        return path;
    return path + kSeparator;
}

QString RemoveTrailingBackslash(const QString& path)
{
    if (!path.isEmpty() && IsSlash(path.back()))
        return path.left(path.size() - 1);
    return path;
}

QString JoinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    // The colon counts as an end only for the folder: "C:" and "x" give "C:x", with no "/" added.
    const bool folderEnds = IsElementSeparator(folder.back());
    const bool nameStarts = IsSlash(name.front());
    if (folderEnds && nameStarts)
        return folder + name.mid(1);
    if (folderEnds || nameStarts)
        return folder + name;
    return folder + kSeparator + name;
}
