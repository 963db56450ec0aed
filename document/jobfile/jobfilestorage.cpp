/*
 * Opens, creates, lists and compares the compound files that hold jobs, and moves or removes them
 * on disk. Results are HRESULTs, into which errno is turned for the file-system calls; only the
 * existence checks answer with a bool, after a trial open. Child elements are opened exclusively,
 * so each trial must let go of its element before the real reader opens it. Both ways of putting a
 * file in place start with a rename and then flush the folder.
 */
#include "document/jobfile/jobfilestorage.h"

#include "document/jobfile/jobfilelog.h"

#include "storage/storage.h"
#include "win/errnoerror.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace jobfile {
namespace {

// Whether a trial open's outcome means the element is there. Only "not found", or a name no
// element can carry, means it is absent: an element that is there but cannot be opened
// (damaged, or already open) must reach its reader, whose own open then reports why. Taking it
// as absent would show the job without that element, and the next save would write it empty.
bool IsThere(HRESULT opened, const QString& name)
{
    if (SUCCEEDED(opened))
        return true;
    if (opened == STG_E_FILENOTFOUND || opened == STG_E_INVALIDNAME)
        return false;
    qCWarning(lcJobFile).noquote() << "The element" << name << "is there but cannot be opened:"
                                   << QString::number(static_cast<quint32>(opened), 16);
    return true;
}

HRESULT OpenRoot(const QString& path, DWORD mode, ComPtr<IStorage>& root)
{
    return StgOpenStorage(Utf16(path), mode, root.ReleaseAndGetAddressOf());
}

HRESULT OpenChildStorage(IStorage* parent, const std::u16string& name, ComPtr<IStorage>& child)
{
    // Structured storage demands STGM_SHARE_EXCLUSIVE for child elements; other sharing modes are
    // refused.
    return parent->OpenStorage(name.c_str(), STGM_SHARE_EXCLUSIVE | STGM_READ, child.ReleaseAndGetAddressOf());
}

// A rename is an entry in the folder, so it is sure to outlast a power failure only once the
// folder itself is synced.
HRESULT FlushFolderOf(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return win::HResultFromErrno(errno);
    const int result = ::fsync(fd);
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    return result == 0 ? S_OK : win::HResultFromErrno(error);
}

} // namespace

// The pointer leads into the string's own buffer: it holds only while the string lives unchanged
// and must not be stored.
const char16_t* Utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// Adds to the vector without clearing it, so callers pass an empty one. After a failure part way,
// the elements read so far remain in it.
HRESULT Elements(IStorage* storage, std::vector<STATSTG>& elements)
{
    ComPtr<IEnumSTATSTG> walk;
    HRESULT hr = storage->EnumElements(walk.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    STATSTG element;
    ULONG fetched = 0;
    while ((hr = walk->Next(1, &element, &fetched)) == S_OK && fetched == 1)
        elements.push_back(std::move(element));
    // The walk ends with S_FALSE when no element is left; that becomes S_OK, so callers see either
    // success or a real error.
    return FAILED(hr) ? hr : S_OK;
}

// STGM_CREATE replaces a file that already exists at the path.
HRESULT CreateJobFile(const QString& path, bool transacted, ComPtr<IStorage>& root)
{
    const DWORD mode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE | (transacted ? STGM_TRANSACTED : 0);
    return StgCreateDocfile(Utf16(path), mode, root.ReleaseAndGetAddressOf());
}

// Transacted, so changes reach the file only when the root is committed; others may read meanwhile
// but not write.
HRESULT OpenJobFileForWriting(const QString& path, ComPtr<IStorage>& root)
{
    return OpenRoot(path, STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE, root);
}

HRESULT OpenJobFileForReading(const QString& path, bool transacted, ComPtr<IStorage>& root)
{
    return OpenRoot(path, (transacted ? STGM_TRANSACTED : 0) | STGM_SHARE_DENY_WRITE | STGM_READ, root);
}

// Unlike the two above, this denies others reading as well as writing.
HRESULT OpenJobFileExclusive(const QString& path, ComPtr<IStorage>& root)
{
    return OpenRoot(path, STGM_SHARE_EXCLUSIVE | STGM_READ, root);
}

bool StorageExists(IStorage* storage, const QString& name)
{
    if (!storage)
        return false;
    ComPtr<IStorage> child;
    return IsThere(storage->OpenStorage(Utf16(name), STGM_SHARE_EXCLUSIVE | STGM_READ, child.ReleaseAndGetAddressOf()),
                   name);
}

bool StreamExists(IStorage* storage, const QString& name)
{
    if (!storage)
        return false;
    // Released on return, which frees the stream for the caller's own open.
    ComPtr<IStream> child;
    return IsThere(storage->OpenStream(Utf16(name), STGM_SHARE_EXCLUSIVE | STGM_READ, child.ReleaseAndGetAddressOf()),
                   name);
}

// Compares structure, not content: names, types and stream sizes, in the order in which the
// elements are listed. Two "@List" streams of 40 bytes each count as equal whatever they hold,
// while 40 against 44 bytes gives S_FALSE. S_OK means equal, and a failure code means that the
// trees could not be compared.
HRESULT CompareElementTrees(IStorage* first, IStorage* second)
{
    std::vector<STATSTG> firsts;
    std::vector<STATSTG> seconds;
    HRESULT hr = Elements(first, firsts);
    if (SUCCEEDED(hr))
        hr = Elements(second, seconds);
    if (FAILED(hr))
        return hr;
    if (firsts.size() != seconds.size())
        return S_FALSE;
    for (std::size_t i = 0; i < firsts.size(); ++i) {
        const STATSTG& a = firsts[i];
        const STATSTG& b = seconds[i];
        if (a.pwcsName != b.pwcsName || a.type != b.type)
            return S_FALSE;
        if (a.type == STGTY_STREAM) {
            if (a.cbSize.QuadPart != b.cbSize.QuadPart)
                return S_FALSE;
            continue;
        }
        ComPtr<IStorage> childA;
        ComPtr<IStorage> childB;
        hr = OpenChildStorage(first, a.pwcsName, childA);
        if (SUCCEEDED(hr))
            hr = OpenChildStorage(second, b.pwcsName, childB);
        if (SUCCEEDED(hr))
            hr = CompareElementTrees(childA.Get(), childB.Get());
        // Tests for S_OK and not with FAILED, because S_FALSE from a subtree is a success code and
        // must end the comparison too.
        if (hr != S_OK)
            return hr;
    }
    return S_OK;
}

// Readers of the target see either the old file or the new one, never a part. Both paths must be
// on one file system, or the rename fails. An error from the flush is returned although the target
// has been replaced by then.
HRESULT ReplaceFileAtomically(const QString& source, const QString& target)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        return win::HResultFromErrno(errno);
    return FlushFolderOf(target);
}

HRESULT MoveFileReplacing(const QString& source, const QString& target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (std::rename(from.constData(), to.constData()) == 0)
        return FlushFolderOf(target);
    // EXDEV means that the paths lie on different file systems, where only a copy can help; any
    // other error would stop the copy as well or must be reported.
    if (errno != EXDEV)
        return win::HResultFromErrno(errno);
    std::error_code error;
    std::filesystem::copy_file(from.toStdString(), to.toStdString(),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return win::HResultFromErrno(error.value());
    // The target is complete by now, so a source that cannot be deleted does not make the move
    // fail.
    std::filesystem::remove(from.toStdString(), error);
    return S_OK;
}

HRESULT RemoveFile(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return S_OK;
    // A file that was not there gives S_FALSE, which SUCCEEDED accepts, so only callers that care
    // need to tell the two apart.
    return errno == ENOENT ? S_FALSE : win::HResultFromErrno(errno);
}

} // namespace jobfile
