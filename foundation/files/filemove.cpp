#include "foundation/files/filemove.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

int MoveFileNoReplace(const QString& source, const QString& target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    // Across file systems, or where the file system cannot refuse in one step, the copy does.
    if (error != EXDEV && error != EINVAL && error != ENOSYS)
        return error;
    if (QFileInfo::exists(target))
        return EEXIST;
    if (!QFileInfo::exists(source))
        return ENOENT;
    if (!QFile::copy(source, target))
        return QFileInfo::exists(target) ? EEXIST : EIO;
    if (!QFile::remove(source)) {
        QFile::remove(target);
        return EACCES;
    }
    return 0;
}
