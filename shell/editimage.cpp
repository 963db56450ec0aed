/*
 * Hands images to an external program as files and picks up what it changed. Entries are
 * registered under keys, either as existing paths or as images written to temporary TIFF files.
 * DoIt stamps the files, starts the program with all their paths, waits and stamps them again;
 * LoadResult compares the two stamps and loads only a file that changed. Results have to be loaded
 * while the object lives, because its destructor deletes the temporary files it owns.
 */
#include "shell/editimage.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/events/waitcursor.h"
#include "foundation/files/filesystem.h"
#include "shell/editimagewait.h"
#include "shell/engineimage.h"
#include "shell/shelllog.h"
#include "storage/hglobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QWidget>

#include <cstdint>

namespace {

// The image's TIFF bytes (format code 3 at its own depth).
QByteArray TiffBytes(qyvImage::IImage* image)
{
    const auto persist = RequiredPart<qyvImage::IBitmapPersist>(image, qyvImage::IID_IBitmapPersist);
    ComPtr<IStream> stream;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, true, stream.ReleaseAndGetAddressOf());
    if (SUCCEEDED(hr))
        hr = persist->SaveToStream(stream.Get(), qyvImage::kFormatTiff, 0, -1);
    HGLOBAL block = nullptr;
    if (SUCCEEDED(hr))
        hr = GetHGlobalFromStream(stream.Get(), &block);
    // The position after saving is the number of bytes written. The memory block itself can be
    // larger than that, so its size would add stray bytes at the end.
    ULARGE_INTEGER end{};
    if (SUCCEEDED(hr))
        hr = stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &end);
    if (FAILED(hr))
        throw ComError(hr);
    // The bytes are copied out here because the block belongs to the stream and is freed with it
    // on return.
    const QByteArray bytes(static_cast<const char*>(GlobalLock(block)), int(end.QuadPart));
    GlobalUnlock(block);
    return bytes;
}

// A new file "~vq" plus random letters and ".tif" in the temporary folder holding the image. The file is made
// exclusively, readable by this user only, and written through the handle that made it, so
// that no other process can take the name between making and writing.
QString WriteTemporaryTiff(qyvImage::IImage* image)
{
    const QByteArray bytes = TiffBytes(image);
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("~vqXXXXXX.tif")));
    // The file has to outlive this object, which closes it on return; from then on the entry's
    // Owns flag decides who deletes it.
    file.setAutoRemove(false);
    if (!file.open())
        throw ComError(STG_E_ACCESSDENIED);
    // Writes are buffered, so a full disk may show only at the flush. With automatic removal off,
    // the partial file has to be removed by hand.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        throw ComError(STG_E_WRITEFAULT);
    }
    return file.fileName();
}

void ShowStartFailure(const QString& program, const QString& reason)
{
    UserMessage message = ErrorBoxMessage(QString(), QStringLiteral("Application: %1\nError: %2").arg(program, reason));
    PresentMessage(message);
}

} // namespace

FileStamp FileStamp::Of(const QString& path)
{
    const QFileInfo info(path);
    FileStamp stamp;
    if (!info.exists())
        return stamp;
    stamp.Exists = true;
    stamp.Modified = info.lastModified();
    stamp.Size = info.size();
    return stamp;
}

bool FileStamp::operator==(const FileStamp& other) const
{
    // Either a new time or a new size counts as a change: an edit that leaves 5000 bytes at 5000
    // is still noticed by its later modification time.
    return Exists == other.Exists && Modified == other.Modified && Size == other.Size;
}

CEditImage::CEditImage(QString program)
    : m_program(std::move(program))
{
}

CEditImage::~CEditImage()
{
    for (const auto& [key, file] : m_files) {
        // A file that is already gone is no failure; only one that still exists after the attempt
        // is reported. Paths given to AddFile are not owned and stay.
        if (file.Owns && !QFile::remove(file.Path) && QFileInfo::exists(file.Path))
            qCWarning(lcShell) << "cannot delete the temporary image file" << file.Path;
    }
}

void CEditImage::AddFile(const QString& key, const QString& path)
{
    TempFile file;
    file.Path = path;
    m_files[key] = file;
}

void CEditImage::AddBitmap(const QString& key, qyvImage::IImage* image)
{
    if (!image)
        throw ComError(E_POINTER);
    TempFile file;
    file.Owns = true;
    {
        CWaitCursor wait;
        // Written before the map is touched, so that a failed write throws with the old entry and
        // its file still in place.
        file.Path = WriteTemporaryTiff(image);
    }
    // A replaced entry's own temporary file goes with it.
    const auto old = m_files.find(key);
    if (old != m_files.end() && old->second.Owns)
        QFile::remove(old->second.Path);
    m_files[key] = file;
}

bool CEditImage::Contains(const QString& key) const
{
    return m_files.count(key) != 0;
}

TempFile CEditImage::GetFile(const QString& key) const
{
    const auto found = m_files.find(key);
    return found == m_files.end() ? TempFile() : found->second;
}

bool CEditImage::StartProgram(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Without a folder the program runs in its own.
    process.setWorkingDirectory(folder.isEmpty() ? QFileInfo(program).absolutePath() : folder);
    if (process.startDetached())
        return true;
    const QString reason = QFileInfo(program).isExecutable() ? process.errorString()
                                                             : QStringLiteral("The program cannot be found or run.");
    qCWarning(lcShell) << "cannot start the image editor" << program << reason;
    ShowStartFailure(program, reason);
    return false;
}

bool CEditImage::DoIt(QWidget* parent)
{
    QStringList arguments;
    for (auto& [key, file] : m_files) {
        // Stamped before the program starts, so that even a very quick save differs from this
        // state.
        file.Before = FileStamp::Of(file.Path);
        arguments << file.Path;
    }
    if (!StartProgram(m_program, arguments, GetModuleFolder()))
        return false;

    // Remembered so that a parent that was disabled beforehand is not enabled at the end.
    const bool wasDisabled = !parent || !parent->isEnabled();
    if (parent)
        parent->setEnabled(false);
    {
        CWaitDlg wait(parent);
        // The wait window stays usable over its disabled parent.
        wait.setEnabled(true);
        wait.Wait();
    }
    if (parent) {
        parent->activateWindow();
        parent->repaint();
    }
    // Taken once the wait is over; anything the program saves later goes unnoticed by LoadResult.
    for (auto& [key, file] : m_files)
        file.After = FileStamp::Of(file.Path);
    if (parent && !wasDisabled)
        parent->setEnabled(true);
    return true;
}

ComPtr<qyvImage::IImage> CEditImage::LoadResult(const QString& key) const
{
    const auto found = m_files.find(key);
    // No file after the wait (or no wait at all) leaves nothing to load.
    if (found == m_files.end() || !found->second.After.Exists || found->second.After == found->second.Before)
        return {};
    CWaitCursor wait;
    const ComPtr<qyvImage::IImage> image = NewEngineImage();
    const HRESULT loaded = image->LoadFromFile(EnginePath(found->second.Path), 0);
    // Only S_OK counts as loaded; other success codes, such as S_FALSE, also end in an empty
    // result.
    if (loaded != S_OK) {
        qCWarning(lcShell) << "cannot load the edited image" << found->second.Path
                           << QString::number(std::uint32_t(loaded), 16);
        return {};
    }
    return image;
}
