#include "foundation/files/filesystem.h"

#include "foundation/files/pathtext.h"
#include "registry/regkey.h"
#include "win/win32error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr unsigned kUniqueNumbers = 0x10000;

bool IsSlash(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool HasDrive(const QString& path)
{
    return path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter();
}

// The index where the folders to make begin: after a drive root or a server name; -1 when
// the path names a server without anything after it.
int FirstFolderIndex(const QString& path)
{
    if (path.size() >= 3 && HasDrive(path) && IsSlash(path.at(2)))
        return 3;
    if (path.size() >= 2 && IsSlash(path.at(0)) && IsSlash(path.at(1))) {
        for (int i = 2; i < path.size(); ++i) {
            if (IsSlash(path.at(i)))
                return i + 1;
        }
        return -1;
    }
    return 0;
}

QString TempName(const QString& folder, const QString& prefix, unsigned number)
{
    return JoinPath(folder, prefix.left(3) + QStringLiteral("%1.tmp").arg(number & 0xFFFF, 4, 16, QChar(u'0')));
}

// Makes the file only when it does not exist yet, so that two callers never share a name.
bool CreateNewFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(LocalFilePath(path)).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

bool MakeFullPath(QString& path)
{
    if (path.isEmpty())
        return false;
    QString full = LocalFilePath(path);
    const bool server = full.startsWith(QStringLiteral("//"));
    if (!server && !HasDrive(full) && !full.startsWith(u'/'))
        full = QDir::currentPath() + u'/' + full;
    full = QDir::cleanPath(full);
    if (server && !full.startsWith(QStringLiteral("//")))
        full.prepend(u'/');
    if (IsSlash(path.back()) && !full.endsWith(u'/'))
        full += u'/';
    path = full;
    return true;
}

bool MakeTempFileName(const QString& folder, const QString& prefix, unsigned uniqueNumber, QString& output)
{
    const QString where = folder.isEmpty() ? QDir::tempPath() : folder;
    if (where.isEmpty())
        return false;
    if (uniqueNumber != 0) {
        output = TempName(where, prefix, uniqueNumber);
        return true;
    }
    // Start from a number of the clock, as the system does, and take the first one free.
    const unsigned start = static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()) % kUniqueNumbers;
    for (unsigned step = 0; step < kUniqueNumbers; ++step) {
        const unsigned number = (start + step) % kUniqueNumbers;
        if (number == 0)
            continue;
        const QString candidate = TempName(where, prefix, number);
        if (CreateNewFile(candidate)) {
            output = candidate;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    output.clear();
    errno = error;
    return true;
}

QString LocalFilePath(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}

bool CreateFolderPath(const QString& path)
{
    const int first = FirstFolderIndex(path);
    if (first < 0)
        return false;
    for (int i = first; i <= path.size(); ++i) {
        if (i < path.size() && !IsSlash(path.at(i)))
            continue;
        const QString prefix = path.left(i);
        // Empty elements (a leading "/", doubled or trailing separators) name nothing new.
        if (prefix.isEmpty() || IsSlash(prefix.back()))
            continue;
        const QString folder = LocalFilePath(prefix);
        if (QFileInfo::exists(folder))
            continue;
        if (!QDir().mkdir(folder))
            return false;
    }
    return true;
}

QString GetModuleFolder()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const int separator = program.lastIndexOf(u'/');
    if (separator < 0)
        return QString();
    return separator == 0 ? QStringLiteral("/") : program.left(separator);
}

QString GetSharedFilesFolder()
{
    RegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion")) != ERROR_SUCCESS) {
        errno = ENOENT;
        return QString();
    }
    QString folder;
    key.QueryString(QStringLiteral("CommonFilesDir"), folder);
    if (folder.isEmpty() || !IsSlash(folder.back()))
        folder += u'/';
    return folder + QStringLiteral("Vellacord Shared");
}

CFileFinder::CFileFinder(const QString& pattern)
    : m_pattern(pattern)
{
}

QString CFileFinder::FindFirst()
{
    int separator = -1;
    for (int i = m_pattern.size() - 1; i >= 0; --i) {
        if (IsSlash(m_pattern.at(i)) || m_pattern.at(i) == u':') {
            separator = i;
            break;
        }
    }
    QString folder = separator < 0 ? QStringLiteral(".") : LocalFilePath(m_pattern.left(separator + 1));
    QString filter = m_pattern.mid(separator + 1);
    // The system's "*.*" also matches names without a dot.
    if (filter == QLatin1String("*.*"))
        filter = QStringLiteral("*");
    const QDir dir(folder, filter, QDir::Name | QDir::IgnoreCase, QDir::Files);
    m_names = dir.entryList();
    m_next = 0;
    return FindNext();
}

QString CFileFinder::FindNext()
{
    if (m_next < 0 || m_next >= m_names.size())
        return QString();
    return m_names.at(m_next++);
}
