#include "registry/regkey.h"

#include "registry/registrylog.h"
#include "registry/regstore_p.h"
#include "registry/settingsfolder.h"
#include "win/win32error.h"

#include <QSettings>

#include <map>
#include <memory>

namespace {

using namespace registry::detail;

// The settings files a write batch of this thread holds open, by file name, and the stored
// names of the groups found in them: a file lists its groups by going through all its values,
// which for every value written would cost as much as the whole file.
struct BatchFiles {
    int depth = 0;
    std::map<QString, std::unique_ptr<QSettings>> files;
    std::map<QString, QString> groups;
};
thread_local BatchFiles t_batch;

QString FileNameOf(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("Classes");
    case HKEY_CURRENT_USER:
        return QStringLiteral("CurrentUser");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("LocalMachine");
    }
    return QString();
}

QString ChildGroup(const QString& group, const QString& name)
{
    return group.isEmpty() ? name : group + u'/' + name;
}

// The file of a predefined key for one call, positioned at a group: the batch's open file
// while a batch is open on the thread (back at its top when the call is done), else a file of
// the call's own. Null for a value that names no predefined key.
class SettingsAt {
public:
    SettingsAt(HKEY root, const QString& group)
    {
        const QString name = FileNameOf(root);
        if (name.isEmpty())
            return;
        if (t_batch.depth > 0) {
            std::unique_ptr<QSettings>& shared = t_batch.files[name];
            if (!shared)
                shared = registry::OpenSettingsFile(name);
            m_settings = shared.get();
        } else {
            m_owned = registry::OpenSettingsFile(name);
            m_settings = m_owned.get();
        }
        if (!group.isEmpty())
            Enter(group);
    }
    ~SettingsAt()
    {
        if (m_owned)
            return;
        for (; m_entered > 0; --m_entered)
            m_settings->endGroup();
    }
    SettingsAt(const SettingsAt&) = delete;
    SettingsAt& operator=(const SettingsAt&) = delete;

    void Enter(const QString& group)
    {
        m_settings->beginGroup(group);
        ++m_entered;
    }
    explicit operator bool() const { return m_settings != nullptr; }
    QSettings& operator*() const { return *m_settings; }
    QSettings* operator->() const { return m_settings; }

private:
    std::unique_ptr<QSettings> m_owned;
    QSettings* m_settings = nullptr;
    int m_entered = 0;
};

DWORD StatusOf(const QSettings& settings)
{
    return settings.status() == QSettings::NoError ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// The stored name of the group's child that the name stands for, found without case; empty
// when there is none.
QString FindChildGroup(QSettings& settings, HKEY root, const QString& path, const QString& stored)
{
    if (t_batch.depth == 0)
        return FindWithoutCase(settings.childGroups(), stored);
    const QString key = FileNameOf(root) + u'\n' + path + u'\n' + stored.toLower();
    if (const auto known = t_batch.groups.find(key); known != t_batch.groups.end())
        return known->second;
    const QString found = FindWithoutCase(settings.childGroups(), stored);
    if (!found.isEmpty())
        t_batch.groups.emplace(key, found);
    return found;
}

// A removal may leave groups empty, and an empty group is gone: the names found are looked
// for again.
void ForgetFoundGroups()
{
    t_batch.groups.clear();
}

// Writes the change to the file, or leaves it to the end of the thread's batch.
DWORD Sync(QSettings& settings)
{
    if (t_batch.depth > 0)
        return ERROR_SUCCESS;
    settings.sync();
    return StatusOf(settings);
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
    const SettingsAt settings(root, group);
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
    SettingsAt settings(root, group);
    if (!settings)
        return ERROR_INVALID_HANDLE;
    QString path = group;
    for (const QString& part : subKey.split(u'\\', Qt::SkipEmptyParts)) {
        const QString stored = EncodeName(part);
        QString found = FindChildGroup(*settings, root, path, stored);
        if (found.isEmpty()) {
            if (!create)
                return ERROR_FILE_NOT_FOUND;
            found = stored;
        }
        settings.Enter(found);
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
    const SettingsAt settings(m_root, m_group);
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
    const SettingsAt settings(m_root, m_group);
    const QString key = FindValueKey(*settings, valueName);
    if (key.isEmpty())
        return ERROR_FILE_NOT_FOUND;
    settings->remove(key);
    ForgetFoundGroups();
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
    const SettingsAt settings(m_root, QString());
    settings->remove(child.m_group);
    ForgetFoundGroups();
    return Sync(*settings);
}

DWORD RegKey::EnumSubKeys(QStringList& names) const
{
    names.clear();
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    const SettingsAt settings(m_root, m_group);
    for (const QString& group : settings->childGroups())
        names.append(DecodeName(group));
    return ERROR_SUCCESS;
}

DWORD RegKey::EnumValues(QStringList& names) const
{
    names.clear();
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    const SettingsAt settings(m_root, m_group);
    for (const QString& key : settings->childKeys())
        names.append(key == ValueKey(QString()) ? QString() : DecodeName(key));
    return ERROR_SUCCESS;
}

namespace registry {

WriteBatch::WriteBatch()
{
    ++t_batch.depth;
}

WriteBatch::~WriteBatch()
{
    if (--t_batch.depth > 0)
        return;
    for (auto& [name, settings] : t_batch.files) {
        settings->sync();
        if (StatusOf(*settings) != ERROR_SUCCESS)
            qCWarning(lcRegistry) << "The settings file" << settings->fileName() << "could not be written";
    }
    t_batch.files.clear();
    t_batch.groups.clear();
}

} // namespace registry
