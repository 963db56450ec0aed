#include "storage/storage.h"

#include "storage/comptr.h"
#include "storage/compoundfile.h"
#include "storage/errors.h"
#include "storage/filelockbytes.h"
#include "storage/openmodes.h"
#include "storage/sharelocks.h"
#include "storage/storageobject.h"

#include <QFile>
#include <QString>

#include <cerrno>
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

// Opens the file at path with the sharing locks of mode, into a byte array the caller owns.
HRESULT OpenLockedFile(const std::u16string& name, DWORD mode, bool create, ComPtr<ILockBytes>* bytes)
{
    const QByteArray path = LocalPath(name);
    int flags = (storage::HasWriteAccess(mode) ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    if (create)
        flags |= O_CREAT | ((mode & STGM_CREATE) ? 0 : O_EXCL);
    const int fd = ::open(path.constData(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        return error == ENOENT ? (create ? STG_E_PATHNOTFOUND : MissingFileError(path))
                               : storage::OpenErrorFromErrno(error);
    }
    ComPtr<ILockBytes> file;
    file.Attach(new storage::FileLockBytes(fd));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return STG_E_ACCESSDENIED;
    const HRESULT hr = storage::AcquireShareLocks(fd, storage::ShareModeFromFlags(mode));
    if (FAILED(hr))
        return hr;
    *bytes = std::move(file);
    return S_OK;
}

HRESULT OpenRoot(ILockBytes* bytes, DWORD mode, bool create, std::u16string name, IStorage** ppstgOpen)
{
    return storage::Guarded([&] {
        const std::shared_ptr<CompoundFile> file = create ? CompoundFile::Create(bytes, mode, std::move(name))
                                                          : CompoundFile::Open(bytes, mode, std::move(name));
        *ppstgOpen = new storage::StorageObject(file, 0, mode & ~STGM_CREATE);
        return S_OK;
    });
}

HRESULT OpenDocfile(const char16_t* pwcsName, DWORD grfMode, bool create, IStorage** ppstgOpen)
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
    ComPtr<ILockBytes> bytes;
    hr = OpenLockedFile(name, grfMode, create, &bytes);
    if (FAILED(hr))
        return hr;
    return OpenRoot(bytes.Get(), grfMode, create, name, ppstgOpen);
}

} // namespace

HRESULT StgCreateDocfile(const char16_t* pwcsName, DWORD grfMode, IStorage** ppstgOpen)
{
    return OpenDocfile(pwcsName, grfMode, true, ppstgOpen);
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
    return OpenRoot(plkbyt, grfMode, true, {}, ppstgOpen);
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
    return OpenRoot(plkbyt, grfMode, false, {}, ppstgOpen);
}
