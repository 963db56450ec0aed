#include "foundation/files/filemove.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace {

// The process's umask as the system reports it. Asking umask() itself would set it for a
// moment, and another thread creating a file then would get the wrong permissions.
std::optional<mode_t> ProcessUmask()
{
    // The file tells no size, so it is read whole rather than up to its end.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("Umask:"))
            continue;
        bool ok = false;
        const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
        if (!ok)
            break;
        return static_cast<mode_t>(mask & 0777);
    }
    return std::nullopt;
}

} // namespace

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

int GiveNewFileMode(const QString& path)
{
    const std::optional<mode_t> mask = ProcessUmask();
    if (!mask)
        return EIO;
    return ::chmod(QFile::encodeName(path).constData(), 0666 & ~*mask) == 0 ? 0 : errno;
}
