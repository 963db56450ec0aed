/*
 * Reads and writes settings as values below one HKEY_CURRENT_USER key, whose path is built anew on
 * each call from two names shared under a mutex. A read opens the section without creating it, and
 * a failed open or query ends in the caller's default, or in false for a blob. A write creates the
 * section first and returns whether the value was stored. Changing a name redirects later calls
 * and moves no stored values.
 */
#include "registry/profile.h"

#include "registry/regkey.h"
#include "win/win32error.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct ProfileKey {
    QMutex mutex;
    QString registryKey = QStringLiteral("Vellacord");
    QString profileName = QStringLiteral("Brevanto");
};

// A function-local static is built on first use, so the names are ready even for a caller that
// runs during static initialisation.
ProfileKey& TheProfileKey()
{
    static ProfileKey key;
    return key;
}

// Takes the names' mutex through GetProfileKeyPath, so it must not be called with that mutex held:
// QMutex is not recursive. A backslash in the section gives nested keys, as RegKey splits the path
// there.
QString SectionPath(const QString& section)
{
    return registry::GetProfileKeyPath() + u'\\' + section;
}

bool OpenSection(RegKey& key, const QString& section)
{
    return key.Open(HKEY_CURRENT_USER, SectionPath(section)) == ERROR_SUCCESS;
}

bool CreateSection(RegKey& key, const QString& section)
{
    return key.Create(HKEY_CURRENT_USER, SectionPath(section)) == ERROR_SUCCESS;
}

} // namespace

namespace registry {

void SetRegistryKey(const QString& registryKey)
{
    ProfileKey& key = TheProfileKey();
    QMutexLocker lock(&key.mutex);
    key.registryKey = registryKey;
}

void SetProfileName(const QString& profileName)
{
    ProfileKey& key = TheProfileKey();
    QMutexLocker lock(&key.mutex);
    key.profileName = profileName;
}

QString GetProfileKeyPath()
{
    ProfileKey& key = TheProfileKey();
    QMutexLocker lock(&key.mutex);
    return QStringLiteral("Software\\") + key.registryKey + u'\\' + key.profileName;
}

} // namespace registry

int GetProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    RegKey key;
    DWORD value = 0;
    if (!OpenSection(key, section) || key.QueryDWORD(entry, value) != ERROR_SUCCESS)
        return defaultValue;
    // Undoes the cast in WriteProfileInt: -1 is stored as 4294967295 and comes back as -1.
    return static_cast<int>(value);
}

bool WriteProfileInt(const QString& section, const QString& entry, int value)
{
    RegKey key;
    return CreateSection(key, section) && key.SetDWORD(entry, static_cast<DWORD>(value)) == ERROR_SUCCESS;
}

bool GetProfileFlag(const QString& section, const QString& entry, bool defaultValue)
{
    return GetProfileInt(section, entry, defaultValue ? 1 : 0) != 0;
}

bool WriteProfileFlag(const QString& section, const QString& entry, bool value)
{
    return WriteProfileInt(section, entry, value ? 1 : 0);
}

QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue)
{
    RegKey key;
    QString text;
    if (!OpenSection(key, section) || key.QueryString(entry, text) != ERROR_SUCCESS)
        return defaultValue;
    return text;
}

bool WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    RegKey key;
    return CreateSection(key, section) && key.SetString(entry, value) == ERROR_SUCCESS;
}

bool GetProfileBinary(const QString& section, const QString& entry, QByteArray& bytes)
{
    // QueryBinary leaves its output alone on failure, so old contents would otherwise survive a
    // false return.
    bytes.clear();
    RegKey key;
    return OpenSection(key, section) && key.QueryBinary(entry, bytes) == ERROR_SUCCESS;
}

bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& bytes)
{
    RegKey key;
    return CreateSection(key, section) && key.SetBinary(entry, bytes) == ERROR_SUCCESS;
}

bool DeleteProfileValue(const QString& section, const QString& entry)
{
    RegKey key;
    if (!OpenSection(key, section))
        return true;
    const DWORD error = key.DeleteValue(entry);
    return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND;
}

bool DeleteProfileSection(const QString& section)
{
    RegKey profile;
    if (profile.Open(HKEY_CURRENT_USER, registry::GetProfileKeyPath()) != ERROR_SUCCESS)
        return true;
    // An empty section resolves to the profile key itself, which DeleteSubKeyTree refuses, so the
    // result is false and the profile stays.
    const DWORD error = profile.DeleteSubKeyTree(section);
    return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND;
}
