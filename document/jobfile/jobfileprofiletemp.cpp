/*
 * Keeps a colour profile in a temporary file that lives as long as its object. Create picks a name
 * and opens the file; after writing, Rewind must come before Read, since both share one file
 * position.
 */
#include "document/jobfile/jobfileprofiletemp.h"

#include "document/jobfile/jobfilelog.h"
#include "document/jobfile/jobfilestorage.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/filesystem.h"
#include "win/errnoerror.h"

#include <cerrno>

namespace jobfile {

namespace {

constexpr int kAttempts = 3;

[[noreturn]] void ThrowFileError(const char* expression, int line)
{
    // Qt does not always leave the system's code behind; the failure must not read as success.
    throw CMyException(win::HResultFromErrno(errno != 0 ? errno : EIO), expression, __FILE__, line);
}

} // namespace

std::unique_ptr<ProfileTempFile> ProfileTempFile::Create()
{
    int error = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QString path;
        MakeTempFileName(QString(), QStringLiteral("~vq"), 0, path);
        // Without a name there is nothing to open, so this ends the tries at once; only a failed
        // open leads to another name.
        if (path.isEmpty()) {
            error = errno;
            break;
        }
        // The object owns the path before the open, so after a failed try its destructor removes
        // what lies there.
        std::unique_ptr<ProfileTempFile> made(new ProfileTempFile(path));
        if (made->m_file.open(QIODevice::ReadWrite | QIODevice::Truncate))
            return made;
        // Saved at once, because the logging and the destructor may change errno; it is put back
        // below for ThrowFileError.
        error = errno;
        qCWarning(lcJobFile) << "cannot open the temporary profile file" << path << made->m_file.errorString();
    }
    errno = error;
    ThrowFileError("HRESULT_FROM_WIN32(GetLastError())", __LINE__);
}

ProfileTempFile::ProfileTempFile(const QString& path)
    : m_file(path)
{
}

ProfileTempFile::~ProfileTempFile()
{
    m_file.close();
    if (!m_file.remove())
        qCWarning(lcJobFile) << "cannot remove the temporary profile file" << m_file.fileName()
                             << m_file.errorString();
}

void ProfileTempFile::Write(const char* data, qint64 size)
{
    // A short write, as on a full disk, counts as a failure too.
    if (m_file.write(data, size) != size)
        ThrowFileError("WriteFile", __LINE__);
}

void ProfileTempFile::Rewind()
{
    if (!m_file.seek(0))
        ThrowFileError("SetFilePointer", __LINE__);
}

qint64 ProfileTempFile::Read(char* data, qint64 size)
{
    const qint64 read = m_file.read(data, size);
    if (read < 0)
        ThrowFileError("ReadFile", __LINE__);
    return read;
}

} // namespace jobfile
