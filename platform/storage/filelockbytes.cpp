/*
 * Serves a compound file's byte array with positioned system calls, so no call depends on a shared
 * file position or moves it. Transfers first refuse ranges that off_t cannot express, then loop
 * until the request is done, restarting after EINTR and continuing after a partial transfer. Errno
 * values become storage errors by two routes: IoError for a descriptor already open,
 * OpenErrorFromErrno for opening or creating. CreateScratchLockBytes puts a nameless temporary
 * file behind the same class, which closes it when destroyed.
 */
#include "storage/filelockbytes.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace storage {
namespace {

// The fallback lets the caller say whether an error without a code of its own was a read or a
// write fault.
HRESULT IoError(int error, HRESULT fallback)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return STG_E_MEDIUMFULL;
    case EROFS:
        return STG_E_DISKISWRITEPROTECTED;
    default:
        return fallback;
    }
}

// Whether len bytes from offset lie where a file offset (off_t) reaches.
bool Addressable(std::uint64_t offset, std::uint64_t len)
{
    // Subtracting from the limit instead of adding offset and len keeps the test from wrapping
    // round. At offset kLimit a len of 0 passes, while a len of 1 fails because 1 > 0.
    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
    return offset <= kLimit && len <= kLimit - offset;
}

} // namespace

FileLockBytes::~FileLockBytes()
{
    ::close(fd_);
}

HRESULT FileLockBytes::ReadAt(ULARGE_INTEGER ulOffset, void* pv, ULONG cb, ULONG* pcbRead)
{
    if (!pv && cb > 0)
        return STG_E_INVALIDPOINTER;
    if (!Addressable(ulOffset.QuadPart, cb))
        return STG_E_INVALIDFUNCTION;
    auto* out = static_cast<char*>(pv);
    ULONG done = 0;
    while (done < cb) {
        const ssize_t n = ::pread(fd_, out + done, cb - done, static_cast<off_t>(ulOffset.QuadPart + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return IoError(errno, STG_E_READFAULT);
        // End of file is not an error: the call still succeeds, and a short count in pcbRead is
        // the caller's only sign of it.
        if (n == 0)
            break;
        done += static_cast<ULONG>(n);
    }
    if (pcbRead)
        *pcbRead = done;
    return S_OK;
}

HRESULT FileLockBytes::WriteAt(ULARGE_INTEGER ulOffset, const void* pv, ULONG cb, ULONG* pcbWritten)
{
    if (!pv && cb > 0)
        return STG_E_INVALIDPOINTER;
    if (!Addressable(ulOffset.QuadPart, cb))
        return STG_E_INVALIDFUNCTION;
    const auto* in = static_cast<const char*>(pv);
    ULONG done = 0;
    while (done < cb) {
        const ssize_t n = ::pwrite(fd_, in + done, cb - done, static_cast<off_t>(ulOffset.QuadPart + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Unlike ReadAt, a failed write still reports how many bytes went out before the
            // error.
            if (pcbWritten)
                *pcbWritten = done;
            return IoError(errno, STG_E_WRITEFAULT);
        }
        done += static_cast<ULONG>(n);
    }
    if (pcbWritten)
        *pcbWritten = done;
    return S_OK;
}

HRESULT FileLockBytes::WriteAtPair(std::uint64_t offset, const std::byte* head, std::size_t headLen,
                                   const std::byte* tail, std::size_t tailLen)
{
    if (!Addressable(offset, std::uint64_t{headLen} + tailLen))
        return STG_E_INVALIDFUNCTION;
    iovec parts[2] = {{const_cast<std::byte*>(head), headLen}, {const_cast<std::byte*>(tail), tailLen}};
    iovec* next = parts;
    int left = 2;
    while (left > 0) {
        // Empty parts are dropped before the call, so a pwritev result of 0 below can only mean
        // that no progress was made, not that there was nothing to write.
        if (next->iov_len == 0) {
            ++next;
            --left;
            continue;
        }
        const ssize_t n = ::pwritev(fd_, next, left, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return IoError(errno, STG_E_WRITEFAULT);
        // Trying again without progress could loop forever.
        if (n == 0)
            return STG_E_WRITEFAULT;
        // A short write goes on from where it stopped.
        offset += static_cast<std::uint64_t>(n);
        // Takes the n written bytes off the front of the parts. With a head of 10, a tail of 100
        // and n = 30, the first pass uses up the head and the second takes 20 from the tail,
        // leaving 80. If n is exactly 10, the emptied head is skipped by the outer loop.
        for (std::size_t done = static_cast<std::size_t>(n); done > 0;) {
            const std::size_t part = std::min(done, next->iov_len);
            next->iov_base = static_cast<std::byte*>(next->iov_base) + part;
            next->iov_len -= part;
            done -= part;
            if (next->iov_len == 0 && done > 0) {
                ++next;
                --left;
            }
        }
    }
    return S_OK;
}

HRESULT FileLockBytes::Flush()
{
    return ::fdatasync(fd_) == 0 ? S_OK : IoError(errno, STG_E_WRITEFAULT);
}

HRESULT FileLockBytes::SetSize(ULARGE_INTEGER cb)
{
    // Only the new end has to be addressable, hence the length of 0.
    if (!Addressable(cb.QuadPart, 0))
        return STG_E_INVALIDFUNCTION;
    // ftruncate also grows the file; the added range reads as zeros.
    int result;
    do
        result = ::ftruncate(fd_, static_cast<off_t>(cb.QuadPart));
    while (result != 0 && errno == EINTR);
    return result == 0 ? S_OK : IoError(errno, STG_E_WRITEFAULT);
}

HRESULT FileLockBytes::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    // Sharing is settled once, when the file is opened.
    return STG_E_INVALIDFUNCTION;
}

HRESULT FileLockBytes::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT FileLockBytes::Stat(STATSTG* pstatstg, DWORD)
{
    if (!pstatstg)
        return STG_E_INVALIDPOINTER;
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return STG_E_ACCESSDENIED;
    *pstatstg = STATSTG{};
    pstatstg->type = STGTY_LOCKBYTES;
    pstatstg->cbSize.QuadPart = static_cast<std::uint64_t>(st.st_size);
    return S_OK;
}

HRESULT OpenErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT:
        return STG_E_FILENOTFOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
        return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return STG_E_ACCESSDENIED;
    case EEXIST:
        return STG_E_FILEALREADYEXISTS;
    case EMFILE:
    case ENFILE:
        return STG_E_TOOMANYOPENFILES;
    case ENOSPC:
    case EDQUOT:
        return STG_E_MEDIUMFULL;
    case ENOMEM:
        return STG_E_INSUFFICIENTMEMORY;
    default:
        return STG_E_UNKNOWN;
    }
}

HRESULT CreateScratchLockBytes(ILockBytes** ppLkbyt)
{
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    // O_TMPFILE takes the folder, not a file name, so there is nothing to remove later.
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        // File systems without unnamed files: a named one, unlinked at once.
        QByteArray pattern = folder + "/~stgXXXXXX";
        // mkostemp writes the chosen name into pattern, which is what unlink then needs. unlink
        // runs only after success, so errno below is still that of the failed mkostemp.
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(pattern.constData());
    }
    if (fd < 0)
        return OpenErrorFromErrno(errno);
    *ppLkbyt = new FileLockBytes(fd);
    return S_OK;
}

} // namespace storage
