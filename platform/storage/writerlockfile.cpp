/*
 * Keeps a second writer out by the mere existence of a file next to the one being written. Acquire
 * creates that file and hands out an object that owns it; destroying the object unlinks the file.
 * No descriptor stays open in between.
 */
#include "storage/writerlockfile.h"

#include "storage/filelockbytes.h"
#include "storage/storagelog.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace storage {

QByteArray WriterLockFile::LockPathOf(const QByteArray& path)
{
    return path + ".~lock";
}

HRESULT WriterLockFile::Acquire(const QByteArray& path, std::unique_ptr<WriterLockFile>* out)
{
    const QByteArray lockPath = LockPathOf(path);
    // O_EXCL makes the call fail when the name exists, so checking and creating are one step.
    const int fd = ::open(lockPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Saved at once, since the logging below may change errno.
        const int error = errno;
        if (error == EEXIST) {
            qCWarning(lcStorage) << path << "is being written by another program, or one that ended without"
                                 << "removing" << lockPath;
            return STG_E_LOCKVIOLATION;
        }
        qCWarning(lcStorage) << "cannot make the lock file" << lockPath << ":" << error;
        return OpenErrorFromErrno(error);
    }
    // Who holds it, for whoever finds it left behind.
    const QByteArray owner = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
    // A failed note is only logged, because the lock is the file and not its contents.
    if (::write(fd, owner.constData(), static_cast<size_t>(owner.size())) != owner.size())
        qCInfo(lcStorage) << "cannot note the process in" << lockPath << ":" << errno;
    ::close(fd);
    qCWarning(lcStorage) << "the file system of" << path << "keeps no locks: other writers are kept out by" << lockPath;
    out->reset(new WriterLockFile(lockPath));
    return S_OK;
}

WriterLockFile::~WriterLockFile()
{
    if (::unlink(lockPath_.constData()) != 0)
        qCWarning(lcStorage) << "cannot remove the lock file" << lockPath_ << ":" << errno;
}

} // namespace storage
