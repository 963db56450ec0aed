/*
 * Keeps the one settings object and moves its password between memory and the profile. Loading and
 * saving both work on that shared object: LoadSqlPassword replaces the password it holds, and
 * SaveSqlPassword stores whatever it holds at that moment.
 */
#include "document/sql/sqlsettings.h"

#include "dpapi/dpapi.h"
#include "registry/profile.h"
#include "win/win32error.h"

#include <QByteArray>

namespace {

const QString kPasswordValue = QStringLiteral("SQL\\Password");

// The password's UTF-16 bytes without a terminator.
QByteArray PasswordBytes(const QString& password)
{
    // The size is in UTF-16 units of two bytes, so "abc" gives 6 bytes. The constructor copies
    // them, so the result does not depend on the string.
    return QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
}

QString PasswordFromBytes(const QByteArray& bytes)
{
    // The length comes from the byte count alone, as no terminator is stored; an odd last byte is
    // dropped.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

} // namespace

SqlConnectionSettings& GetSqlConnectionSettings()
{
    static SqlConnectionSettings settings;
    return settings;
}

void LoadSqlPassword(const QString& section)
{
    SqlConnectionSettings& settings = GetSqlConnectionSettings();
    QByteArray stored;
    // A binary value is taken as the protected form; only when there is none is the value read as
    // a string.
    if (GetProfileBinary(section, kPasswordValue, stored)) {
        QByteArray plain;
        settings.Password = CryptUnprotectData(stored, plain) == ERROR_SUCCESS ? PasswordFromBytes(plain) : QString();
    } else {
        settings.Password = GetProfileString(section, kPasswordValue);
    }
    settings.RememberPassword = !settings.Password.isEmpty();
}

void SaveSqlPassword(const QString& section)
{
    const SqlConnectionSettings& settings = GetSqlConnectionSettings();
    QByteArray protectedBytes;
    if (settings.RememberPassword && !settings.Password.isEmpty()
        && CryptProtectData(PasswordBytes(settings.Password), protectedBytes) == ERROR_SUCCESS) {
        WriteProfileBinary(section, kPasswordValue, protectedBytes);
        return;
    }
    // Also reached when the user no longer wants the password remembered, so an earlier stored one
    // does not stay behind.
    DeleteProfileValue(section, kPasswordValue);
}
