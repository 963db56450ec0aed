/*
 * Creates a uniquely named file beside the target and later renames it over the target. Begin
 * draws names until one is free, copies the old file's mode and owner, and hands the new
 * descriptor to the caller, while the object keeps the old one. complete() renames, closes the old
 * descriptor and flushes the folder, in that order; without it the destructor unlinks the
 * temporary file.
 */
#include "storage/filereplacement.h"

#include "storage/filelockbytes.h"
#include "storage/storagelog.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage {
namespace {

constexpr int kNameAttempts = 100;

QByteArray FolderOf(const QByteArray& path)
{
    const int slash = path.lastIndexOf('/');
    // "a.doc" gives ".", "/a.doc" gives "/" and "/x/a.doc" gives "/x".
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// ".<name>.~" and six random letters, in the folder of target. The letters come from the
// system, so that processes forked from one another do not draw the same ones.
QByteArray TemporaryName(const QByteArray& target)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Without a slash the index is -1, so left(0) is empty and mid(0) is the whole name.
    const int slash = target.lastIndexOf('/');
    QByteArray name = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".~";
    // sizeof counts the terminating zero too, so one is taken off to draw from the 36 characters
    // alone.
    for (int i = 0; i < 6; ++i)
        name += kLetters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof kLetters - 1))];
    return name;
}

// The new file answers to whoever the old one did, as far as this process may say so.
void TakeOverOwnerAndMode(int fd, int existing, const QByteArray& target)
{
    struct stat old {};
    if (existing < 0 || ::fstat(existing, &old) != 0)
        return;
    // The mask keeps the permission, set-id and sticky bits and drops the file type. A failure
    // here is logged and does not stop the replacement.
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        qCWarning(lcStorage) << "cannot give the new" << target << "the old file's mode:" << errno;
    struct stat made {};
    if (::fstat(fd, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid)
        && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        qCInfo(lcStorage) << "the new" << target << "keeps this user as its owner:" << errno;
}

HRESULT FlushFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return OpenErrorFromErrno(errno);
    const int result = ::fsync(fd);
    // Saved at once, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    return result == 0 ? S_OK : OpenErrorFromErrno(error);
}

} // namespace

FileReplacement::FileReplacement(QByteArray target, QByteArray temporary, int existing)
    : target_(std::move(target)), temporary_(std::move(temporary)), existing_(existing)
{
}

HRESULT FileReplacement::Begin(const QByteArray& target, int existing, int* fd, std::unique_ptr<FileReplacement>* out)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray temporary = TemporaryName(target);
        // O_EXCL makes the open fail on a name already taken instead of opening that file; another
        // name is then drawn.
        const int made = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (made < 0 && errno == EEXIST)
            continue;
        if (made < 0)
            return OpenErrorFromErrno(errno);
        TakeOverOwnerAndMode(made, existing, target);
        *fd = made;
        // From here on the object closes existing; on the error returns it has not been taken
        // over.
        out->reset(new FileReplacement(target, temporary, existing));
        return S_OK;
    }
    return STG_E_FILEALREADYEXISTS;
}

FileReplacement::~FileReplacement()
{
    if (!completed_ && ::unlink(temporary_.constData()) != 0)
        qCWarning(lcStorage) << "cannot remove the unfinished" << temporary_ << ":" << errno;
    if (existing_ >= 0)
        ::close(existing_);
}

HRESULT FileReplacement::complete()
{
    if (completed_)
        return S_OK;
    // If the rename fails, completed_ stays false, so the destructor still removes the temporary
    // file.
    if (std::rename(temporary_.constData(), target_.constData()) != 0)
        return OpenErrorFromErrno(errno);
    // Set before the flush, since the temporary name no longer exists, whatever the flush returns.
    completed_ = true;
    if (existing_ >= 0) {
        ::close(existing_);
        existing_ = -1;
    }
    return FlushFolder(FolderOf(target_));
}

} // namespace storage
