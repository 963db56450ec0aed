#pragma once

#include <QByteArray>
#include <QString>

// The application profile: one registry key per settings section under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>. Every settings owner keeps its
// section there. Numbers are REG_DWORD values, texts REG_SZ, blobs REG_BINARY; a value that
// is missing or of another kind reads as the default.
namespace registry {

// The two names of the profile's key, "Vellacord" and "Brevanto" until the application sets
// its own at start.
void SetRegistryKey(const QString& registryKey);
void SetProfileName(const QString& profileName);
// "Software\<registry key>\<profile name>", the profile's key below HKEY_CURRENT_USER.
QString GetProfileKeyPath();

} // namespace registry

int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
bool WriteProfileInt(const QString& section, const QString& entry, int value);
// Flags: stored as 1 and 0, read as set when not 0.
bool GetProfileFlag(const QString& section, const QString& entry, bool defaultValue);
bool WriteProfileFlag(const QString& section, const QString& entry, bool value);
QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue = QString());
bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
// False, and the bytes emptied, when there is no such blob.
bool GetProfileBinary(const QString& section, const QString& entry, QByteArray& bytes);
bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& bytes);
// Deleting what is not there succeeds.
bool DeleteProfileValue(const QString& section, const QString& entry);
bool DeleteProfileSection(const QString& section);
