/*
 * Loads the user's secret key from a file in the settings folder, making that file first when
 * asked to. Load opens the file, checks the type, owner and mode of what it opened, and only then
 * reads the bytes. A newly made key is not handed over in memory but read back through the same
 * checks.
 */
#include "dpapi/userkey_p.h"

#include "random/securerandom.h"
#include "registry/settingsfolder.h"
#include "win/win32error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto kKeyFileName = "dataprotection.key";
// The private header states the size without including sodium.h; this keeps the two equal.
static_assert(dpapi::detail::kKeyBytes == crypto_secretbox_KEYBYTES);

// A file descriptor, closed when it goes.
class FileDescriptor {
public:
    // Takes over the descriptor. A negative one, from a failed open, is allowed and is not closed.
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd;
};

bool WriteAll(int fd, const unsigned char* bytes, std::size_t count)
{
    // One write may take only part of the bytes, and a signal may interrupt it before it takes
    // any; both cases go round again.
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, unsigned char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t got = ::read(fd, bytes, count);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before count bytes were read, which is a failure here.
        if (got <= 0)
            return false;
        bytes += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

// Writes a new key into a private temporary file and links it into place, so that no reader
// ever sees half a key, and of two processes making one at once the first one's stays.
DWORD CreateKeyFile(const QByteArray& path)
{
    // The temporary file lies beside the key because a hard link cannot cross file systems.
    // mkstemp replaces the X's in place, so pattern then holds the real name.
    QByteArray pattern = path + ".XXXXXX";
    FileDescriptor temporary(::mkstemp(pattern.data())); // mode 0600
    if (temporary.Get() < 0)
        return ERROR_ACCESS_DENIED;
    std::array<unsigned char, dpapi::detail::kKeyBytes> key{};
    securerandom::Fill(key.data(), key.size());
    // Synced before linking, so that the final name is not given to contents that have not reached
    // the disk.
    const bool written = WriteAll(temporary.Get(), key.data(), key.size()) && ::fsync(temporary.Get()) == 0;
    sodium_memzero(key.data(), key.size());
    // link does not replace an existing file. EEXIST means another process was first: its key
    // stays, this one is dropped, and Load reads the other. Overwriting it would make blocks
    // already sealed with it unreadable.
    const bool linked = written && (::link(pattern.constData(), path.constData()) == 0 || errno == EEXIST);
    ::unlink(pattern.constData());
    return linked ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

} // namespace

namespace dpapi::detail {

UserKey::~UserKey()
{
    // Unlike a plain memset, this call is not optimised away just before the object ends.
    sodium_memzero(m_bytes.data(), m_bytes.size());
}

QString UserKeyPath()
{
    return QDir(registry::SettingsFolder()).filePath(QString::fromLatin1(kKeyFileName));
}

DWORD UserKey::Load(bool create)
{
    const QString path = UserKeyPath();
    const QByteArray name = QFile::encodeName(path);
    if (create && !QFile::exists(path)) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return ERROR_ACCESS_DENIED;
        if (const DWORD error = CreateKeyFile(name); error != ERROR_SUCCESS)
            return error;
    }
    FileDescriptor file(::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    // O_NOFOLLOW makes a symbolic link fail with an error other than ENOENT, so it is reported as
    // access denied.
    if (file.Get() < 0)
        return errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    // A key that somebody else owns or may read protects nothing.
    struct stat status{};
    // The open descriptor is asked, not the path, so the answers belong to the very file that is
    // read. Mode 0600 passes; 0640 fails on the group's read bit.
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()
        || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return ERROR_ACCESS_DENIED;
    if (status.st_size != static_cast<off_t>(m_bytes.size()) || !ReadAll(file.Get(), m_bytes.data(), m_bytes.size()))
        return ERROR_INVALID_DATA;
    return ERROR_SUCCESS;
}

} // namespace dpapi::detail
