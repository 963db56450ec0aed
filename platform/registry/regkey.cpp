#include "registry/regkey.h"

#include "registry/regstore_p.h"
#include "registry/settingsfolder.h"
#include "win/win32error.h"

#include <QSettings>

#include <memory>

namespace {

using namespace registry::detail;

// The file of a predefined key, or null for a value that names none.
std::unique_ptr<QSettings> OpenRoot(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return registry::OpenSettingsFile(QStringLiteral("Classes"));
    case HKEY_CURRENT_USER:
        return registry::OpenSettingsFile(QStringLiteral("CurrentUser"));
    case HKEY_LOCAL_MACHINE:
        return registry::OpenSettingsFile(QStringLiteral("LocalMachine"));
    }
    return nullptr;
}

QString ChildGroup(const QString& group, const QString& name)
{
    return group.isEmpty() ? name : group + u'/' + name;
}

// The file, positioned at the key's group.
std::unique_ptr<QSettings> OpenGroup(HKEY root, const QString& group)
{
    auto settings = OpenRoot(root);
    if (settings && !group.isEmpty())
        settings->beginGroup(group);
    return settings;
}

DWORD Sync(QSettings& settings)
{
    settings.sync();
    return settings.status() == QSettings::NoError ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// The stored key of a value of the group, found without case; empty when there is none.
QString FindValueKey(QSettings& settings, const QString& valueName)
{
    return FindWithoutCase(settings.childKeys(), ValueKey(valueName));
}

// The value stored under the name in an open key's group; ERROR_FILE_NOT_FOUND when the key is
// not open or has no such value.
DWORD ReadStored(bool open, HKEY root, const QString& group, const QString& valueName, StoredValue& stored)
{
    if (!open)
        return ERROR_FILE_NOT_FOUND;
    const auto settings = OpenGroup(root, group);
    const QString key = FindValueKey(*settings, valueName);
    if (key.isEmpty())
        return ERROR_FILE_NOT_FOUND;
    stored = Decode(settings->value(key));
    return ERROR_SUCCESS;
}

} // namespace

DWORD RegKey::Walk(HKEY root, const QString& group, const QString& subKey, bool create)
{
    Close();
    auto settings = OpenGroup(root, group);
    if (!settings)
        return ERROR_INVALID_HANDLE;
    QString path = group;
    for (const QString& part : subKey.split(u'\\', Qt::SkipEmptyParts)) {
        const QString stored = EncodeName(part);
        QString found = FindWithoutCase(settings->childGroups(), stored);
        if (found.isEmpty()) {
            if (!create)
                return ERROR_FILE_NOT_FOUND;
            found = stored;
        }
        settings->beginGroup(found);
        path = ChildGroup(path, found);
    }
    m_open = true;
    m_root = root;
    m_group = path;
    return ERROR_SUCCESS;
}

DWORD RegKey::Open(HKEY parent, const QString& subKey)
{
    return Walk(parent, QString(), subKey, false);
}

DWORD RegKey::Open(const RegKey& parent, const QString& subKey)
{
    if (!parent.m_open) {
        Close();
        return ERROR_INVALID_HANDLE;
    }
    const HKEY root = parent.m_root;
    const QString group = parent.m_group;
    return Walk(root, group, subKey, false);
}

DWORD RegKey::Create(HKEY parent, const QString& subKey)
{
    return Walk(parent, QString(), subKey, true);
}

DWORD RegKey::Create(const RegKey& parent, const QString& subKey)
{
    if (!parent.m_open) {
        Close();
        return ERROR_INVALID_HANDLE;
    }
    const HKEY root = parent.m_root;
    const QString group = parent.m_group;
    return Walk(root, group, subKey, true);
}

void RegKey::Close()
{
    m_open = false;
    m_group.clear();
}

DWORD RegKey::QueryType(const QString& valueName, DWORD& type) const
{
    StoredValue stored;
    if (const DWORD error = ReadStored(m_open, m_root, m_group, valueName, stored); error != ERROR_SUCCESS)
        return error;
    type = stored.type;
    return ERROR_SUCCESS;
}

DWORD RegKey::QueryString(const QString& valueName, QString& text) const
{
    StoredValue stored;
    if (const DWORD error = ReadStored(m_open, m_root, m_group, valueName, stored); error != ERROR_SUCCESS)
        return error;
    if (stored.type != REG_SZ && stored.type != REG_EXPAND_SZ)
        return ERROR_INVALID_DATA;
    text = stored.text;
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return ERROR_SUCCESS;
}

DWORD RegKey::QueryDWORD(const QString& valueName, DWORD& value) const
{
    StoredValue stored;
    if (const DWORD error = ReadStored(m_open, m_root, m_group, valueName, stored); error != ERROR_SUCCESS)
        return error;
    if (stored.type != REG_DWORD)
        return ERROR_INVALID_DATA;
    value = stored.number;
    return ERROR_SUCCESS;
}

DWORD RegKey::QueryBinary(const QString& valueName, QByteArray& bytes) const
{
    StoredValue stored;
    if (const DWORD error = ReadStored(m_open, m_root, m_group, valueName, stored); error != ERROR_SUCCESS)
        return error;
    if (stored.type != REG_BINARY)
        return ERROR_INVALID_DATA;
    bytes = stored.bytes;
    return ERROR_SUCCESS;
}

DWORD RegKey::SetStored(const QString& valueName, const QVariant& value)
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    const auto settings = OpenGroup(m_root, m_group);
    const QString existing = FindValueKey(*settings, valueName);
    settings->setValue(existing.isEmpty() ? ValueKey(valueName) : existing, value);
    return Sync(*settings);
}

DWORD RegKey::SetString(const QString& valueName, const QString& text)
{
    return SetStored(valueName, EncodeString(text));
}

DWORD RegKey::SetExpandString(const QString& valueName, const QString& text)
{
    return SetStored(valueName, EncodeExpandString(text));
}

DWORD RegKey::SetDWORD(const QString& valueName, DWORD value)
{
    return SetStored(valueName, EncodeDWORD(value));
}

DWORD RegKey::SetBinary(const QString& valueName, const QByteArray& bytes)
{
    return SetStored(valueName, EncodeBinary(bytes));
}

DWORD RegKey::DeleteValue(const QString& valueName)
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    const auto settings = OpenGroup(m_root, m_group);
    const QString key = FindValueKey(*settings, valueName);
    if (key.isEmpty())
        return ERROR_FILE_NOT_FOUND;
    settings->remove(key);
    return Sync(*settings);
}

DWORD RegKey::DeleteSubKey(const QString& subKey)
{
    RegKey child;
    if (const DWORD error = child.Open(*this, subKey); error != ERROR_SUCCESS)
        return error;
    QStringList grandchildren;
    child.EnumSubKeys(grandchildren);
    if (!grandchildren.isEmpty())
        return ERROR_ACCESS_DENIED;
    return DeleteSubKeyTree(subKey);
}

DWORD RegKey::DeleteSubKeyTree(const QString& subKey)
{
    RegKey child;
    if (const DWORD error = child.Open(*this, subKey); error != ERROR_SUCCESS)
        return error;
    // The key itself is not deleted through an empty path: that would take the parent.
    if (child.m_group == m_group)
        return ERROR_INVALID_PARAMETER;
    const auto settings = OpenRoot(m_root);
    settings->remove(child.m_group);
    return Sync(*settings);
}

DWORD RegKey::EnumSubKeys(QStringList& names) const
{
    names.clear();
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    const auto settings = OpenGroup(m_root, m_group);
    for (const QString& group : settings->childGroups())
        names.append(DecodeName(group));
    return ERROR_SUCCESS;
}

DWORD RegKey::EnumValues(QStringList& names) const
{
    names.clear();
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    const auto settings = OpenGroup(m_root, m_group);
    for (const QString& key : settings->childKeys())
        names.append(key == ValueKey(QString()) ? QString() : DecodeName(key));
    return ERROR_SUCCESS;
}
