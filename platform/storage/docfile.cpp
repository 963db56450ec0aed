#include "storage/storage.h"

#include "storage/comptr.h"
#include "storage/compoundfile.h"
#include "storage/errors.h"
#include "storage/filelockbytes.h"
#include "storage/filereplacement.h"
#include "storage/openmodes.h"
#include "storage/sharelocks.h"
#include "storage/storagelog.h"
#include "storage/storageobject.h"
#include "storage/writerlockfile.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using storage::cfb::CompoundFile;

QByteArray LocalPath(const std::u16string& name)
{
    return QFile::encodeName(QString::fromUtf16(name.data(), static_cast<int>(name.size())));
}

// A missing file is STG_E_FILENOTFOUND; a missing folder on its path STG_E_PATHNOTFOUND.
HRESULT MissingFileError(const QByteArray& path)
{
    const int slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    struct stat st {};
    return ::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) ? STG_E_FILENOTFOUND : STG_E_PATHNOTFOUND;
}

// Takes the sharing locks of mode on fd. Where the file system keeps no locks, a writer
// keeps other writers out with the lock file of path instead (into *writerLock, unless it
// holds one already); a reader goes on without.
HRESULT LockOpenFile(int fd, const QByteArray& path, DWORD mode, std::unique_ptr<storage::WriterLockFile>* writerLock)
{
    const HRESULT hr = storage::AcquireShareLocks(fd, storage::ShareModeFromFlags(mode));
    if (hr != S_FALSE || *writerLock)
        return hr;
    if (!storage::HasWriteAccess(mode)) {
        qCInfo(lcStorage) << "the file system of" << path << "keeps no locks: reading without sharing protection";
        return S_OK;
    }
    return storage::WriterLockFile::Acquire(path, writerLock);
}

// Opens path into *fd; the storage error for what went wrong otherwise.
HRESULT OpenFile(const QByteArray& path, int flags, int* fd)
{
    *fd = ::open(path.constData(), flags | O_CLOEXEC, 0666);
    if (*fd >= 0) {
        struct stat st {};
        if (::fstat(*fd, &st) == 0 && S_ISREG(st.st_mode))
            return S_OK;
        ::close(*fd);
        *fd = -1;
        return STG_E_ACCESSDENIED;
    }
    const int error = errno;
    return error == ENOENT ? ((flags & O_CREAT) ? STG_E_PATHNOTFOUND : MissingFileError(path))
                           : storage::OpenErrorFromErrno(error);
}

// The file a path names, through a symbolic link: what a replacement must take the place of.
QByteArray ReplacedFile(const QByteArray& path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return path;
    const QByteArray target(resolved);
    std::free(resolved);
    return target;
}

struct OpenedFile {
    ComPtr<ILockBytes> bytes;
    std::shared_ptr<storage::FileReplacement> replacement;
};

HRESULT WrapFile(int fd, std::unique_ptr<storage::WriterLockFile> writerLock, OpenedFile* out)
{
    out->bytes.Attach(new storage::FileLockBytes(fd, std::move(writerLock)));
    return S_OK;
}

// A create that replaces whatever is at the path builds the new file beside it, so that the
// old one stays whole until the new one is (see FileReplacement). The old file is held open,
// with the sharing locks of mode, until then: an open of it elsewhere refuses the create.
HRESULT OpenReplacement(const QByteArray& path, DWORD mode, OpenedFile* out)
{
    const QByteArray target = ReplacedFile(path);
    int existing = -1;
    HRESULT hr = OpenFile(target, O_RDWR, &existing);
    if (hr == STG_E_FILENOTFOUND)
        hr = S_OK;
    if (FAILED(hr))
        return hr;
    std::unique_ptr<storage::WriterLockFile> writerLock;
    if (existing >= 0 && FAILED(hr = LockOpenFile(existing, target, mode, &writerLock))) {
        ::close(existing);
        return hr;
    }
    int fd = -1;
    std::unique_ptr<storage::FileReplacement> replacement;
    hr = storage::FileReplacement::Begin(target, existing, &fd, &replacement);
    if (hr == STG_E_ACCESSDENIED && existing >= 0) {
        // A folder that takes no new files: the old file is written over in place.
        qCWarning(lcStorage) << "cannot make a new file beside" << target
                             << "; it is written over in place, and a crash on the way damages it";
        return WrapFile(existing, std::move(writerLock), out);
    }
    if (FAILED(hr)) {
        if (existing >= 0)
            ::close(existing);
        return hr;
    }
    // The new file takes the locks too: it is what others find at the path once in place.
    hr = LockOpenFile(fd, target, mode, &writerLock);
    if (FAILED(hr)) {
        ::close(fd);
        return hr;
    }
    out->replacement = std::move(replacement);
    return WrapFile(fd, std::move(writerLock), out);
}

// Opens the file at path with the sharing locks of mode.
HRESULT OpenLockedFile(const std::u16string& name, DWORD mode, bool create, OpenedFile* out)
{
    const QByteArray path = LocalPath(name);
    if (create && (mode & STGM_CREATE))
        return OpenReplacement(path, mode, out);
    const int flags = (storage::HasWriteAccess(mode) ? O_RDWR : O_RDONLY) | (create ? O_CREAT | O_EXCL : 0);
    int fd = -1;
    HRESULT hr = OpenFile(path, flags, &fd);
    if (FAILED(hr))
        return hr;
    std::unique_ptr<storage::WriterLockFile> writerLock;
    hr = LockOpenFile(fd, path, mode, &writerLock);
    if (FAILED(hr)) {
        ::close(fd);
        return hr;
    }
    return WrapFile(fd, std::move(writerLock), out);
}

HRESULT OpenRoot(ILockBytes* bytes, DWORD mode, bool create, std::u16string name,
                 std::shared_ptr<storage::FileReplacement> replacement, IStorage** ppstgOpen,
                 std::uint16_t majorVersion = 3)
{
    return storage::Guarded([&] {
        std::function<HRESULT()> publish;
        if (replacement)
            publish = [replacement] { return replacement->complete(); };
        const std::shared_ptr<CompoundFile> file = create ? CompoundFile::Create(bytes, mode, std::move(name), publish, majorVersion)
                                                          : CompoundFile::Open(bytes, mode, std::move(name));
        *ppstgOpen = new storage::StorageObject(file, 0, mode & ~STGM_CREATE);
        return S_OK;
    });
}

HRESULT OpenDocfile(const char16_t* pwcsName, DWORD grfMode, bool create, IStorage** ppstgOpen,
                    std::uint16_t majorVersion = 3)
{
    if (!ppstgOpen)
        return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    if (!pwcsName)
        return STG_E_INVALIDNAME;
    HRESULT hr = storage::CheckRootMode(grfMode, create);
    if (FAILED(hr))
        return hr;
    const std::u16string name(pwcsName);
    if (name.empty())
        return STG_E_INVALIDNAME;
    OpenedFile file;
    hr = OpenLockedFile(name, grfMode, create, &file);
    if (FAILED(hr))
        return hr;
    return OpenRoot(file.bytes.Get(), grfMode, create, name, std::move(file.replacement), ppstgOpen, majorVersion);
}

} // namespace

HRESULT StgCreateDocfile(const char16_t* pwcsName, DWORD grfMode, IStorage** ppstgOpen)
{
    return OpenDocfile(pwcsName, grfMode, true, ppstgOpen);
}

HRESULT StgCreateStorageEx(const char16_t* pwcsName, DWORD grfMode, const STGOPTIONS& options, IStorage** ppstgOpen)
{
    if (ppstgOpen)
        *ppstgOpen = nullptr;
    if (options.usVersion < 1 || (options.ulSectorSize != 512 && options.ulSectorSize != 4096))
        return STG_E_INVALIDPARAMETER;
    return OpenDocfile(pwcsName, grfMode, true, ppstgOpen, options.ulSectorSize == 4096 ? 4 : 3);
}

HRESULT StgOpenStorage(const char16_t* pwcsName, DWORD grfMode, IStorage** ppstgOpen)
{
    return OpenDocfile(pwcsName, grfMode, false, ppstgOpen);
}

HRESULT StgCreateDocfileOnILockBytes(ILockBytes* plkbyt, DWORD grfMode, IStorage** ppstgOpen)
{
    if (!ppstgOpen)
        return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    if (!plkbyt)
        return STG_E_INVALIDPOINTER;
    HRESULT hr = storage::CheckRootMode(grfMode, true);
    if (FAILED(hr))
        return hr;
    STATSTG stat;
    hr = plkbyt->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr))
        return hr;
    if (stat.cbSize.QuadPart > 0 && (grfMode & STGM_CREATE) == 0)
        return STG_E_FILEALREADYEXISTS;
    return OpenRoot(plkbyt, grfMode, true, {}, nullptr, ppstgOpen);
}

HRESULT StgOpenStorageOnILockBytes(ILockBytes* plkbyt, DWORD grfMode, IStorage** ppstgOpen)
{
    if (!ppstgOpen)
        return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    if (!plkbyt)
        return STG_E_INVALIDPOINTER;
    const HRESULT hr = storage::CheckRootMode(grfMode, false);
    if (FAILED(hr))
        return hr;
    return OpenRoot(plkbyt, grfMode, false, {}, nullptr, ppstgOpen);
}
