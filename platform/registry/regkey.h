#pragma once

#include "win/hresult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class QVariant;

// The predefined keys a registry path starts from.
enum HKEY : std::uint32_t {
    // Class and ProgID registrations: the display names of components.
    HKEY_CLASSES_ROOT = 0x80000000,
    // The user's settings: the application profile and the settings of components.
    HKEY_CURRENT_USER = 0x80000001,
    // Settings of the machine, which an administrator sets.
    HKEY_LOCAL_MACHINE = 0x80000002,
};

// The kinds of registry values the program stores.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// A registry key held open. Keys live in INI files in the settings folder (see
// settingsfolder.h), one file per predefined key; a key path ("CLSID\\{...}",
// "Software\\Vellacord") is a group path there, and each value keeps its kind. Key and value names are
// compared without case, as the registry compares them; the key's default value has the
// empty name. A key exists while it holds a value or a sub-key: the files keep no empty
// sections, so a key just created and left empty is gone once its holder lets it go.
// Every call returns a Win32 error code.
class RegKey {
public:
    // Opens an existing sub-key (replacing the key held, if any): ERROR_SUCCESS, or
    // ERROR_FILE_NOT_FOUND when there is no such key; an empty path opens the parent itself.
    DWORD Open(HKEY parent, const QString& subKey);
    DWORD Open(const RegKey& parent, const QString& subKey);
    // Opens the sub-key, making the keys along the path that are missing.
    DWORD Create(HKEY parent, const QString& subKey);
    DWORD Create(const RegKey& parent, const QString& subKey);
    void Close();
    bool IsOpen() const { return m_open; }

    // The kind of a value: ERROR_FILE_NOT_FOUND without such a value (or without an open key).
    DWORD QueryType(const QString& valueName, DWORD& type) const;
    // Reads a REG_SZ or REG_EXPAND_SZ value, not expanded; one trailing zero character is
    // dropped. ERROR_INVALID_DATA for a value of another kind; the text is then untouched.
    DWORD QueryString(const QString& valueName, QString& text) const;
    // Reads a REG_DWORD value; ERROR_INVALID_DATA for another kind.
    DWORD QueryDWORD(const QString& valueName, DWORD& value) const;
    // Reads a REG_BINARY value; ERROR_INVALID_DATA for another kind.
    DWORD QueryBinary(const QString& valueName, QByteArray& bytes) const;

    // Store a value of the kind, replacing a value of the same name whatever its kind.
    DWORD SetString(const QString& valueName, const QString& text);
    DWORD SetExpandString(const QString& valueName, const QString& text);
    DWORD SetDWORD(const QString& valueName, DWORD value);
    DWORD SetBinary(const QString& valueName, const QByteArray& bytes);
    // ERROR_FILE_NOT_FOUND when there is no such value.
    DWORD DeleteValue(const QString& valueName);

    // Deletes a sub-key that has no sub-keys of its own (ERROR_ACCESS_DENIED when it has).
    DWORD DeleteSubKey(const QString& subKey);
    // Deletes a sub-key with every key and value below it.
    DWORD DeleteSubKeyTree(const QString& subKey);

    // The names of the sub-keys and of the values, as the file spells them.
    DWORD EnumSubKeys(QStringList& names) const;
    DWORD EnumValues(QStringList& names) const;

private:
    // Walks the path from the parent's group; with create, missing keys are named as given.
    DWORD Walk(HKEY root, const QString& group, const QString& subKey, bool create);
    DWORD SetStored(const QString& valueName, const QVariant& value);

    bool m_open = false;
    HKEY m_root = HKEY_CLASSES_ROOT;
    QString m_group; // the key's group path, as the file spells it
};

namespace registry {

// While one lives on a thread, the keys used on that thread share one open file per
// predefined key and their changes are written when the outermost batch ends, once, rather
// than each at once: saving every settings owner at exit would otherwise rewrite the file for
// each of its thousands of values. A file that cannot be written then is logged.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
};

} // namespace registry

