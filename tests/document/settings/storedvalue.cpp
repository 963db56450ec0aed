/*
 * Moves a StoredValue to and from a profile section of the current user. Writing uses the profile
 * functions, while reading asks the registry for the type, so the number 1 and the text "1" stay
 * distinct.
 */
#include "document/settings/storedvalue.h"

#include "registry/profile.h"
#include "registry/regkey.h"
#include "win/win32error.h"

StoredValue ReadStoredValue(const QString& section, const QString& name)
{
    RegKey key;
    DWORD type = REG_NONE;
    if (key.Open(HKEY_CURRENT_USER, registry::GetProfileKeyPath() + u'\\' + section) != ERROR_SUCCESS
        || key.QueryType(name, type) != ERROR_SUCCESS)
        return StoredValue::Absent();
    StoredValue value;
    if (type == REG_DWORD) {
        DWORD number = 0;
        key.QueryDWORD(name, number);
        value.kind = StoredValue::Number;
        value.number = static_cast<int>(number);
    } else if (type == REG_SZ) {
        value.kind = StoredValue::Text;
        key.QueryString(name, value.text);
    }
    // Data of another type, such as a binary password, keeps kind None and so equals Absent().
    return value;
}

void WriteStoredValue(const QString& section, const QString& name, const StoredValue& value)
{
    switch (value.kind) {
    case StoredValue::None:
        DeleteProfileValue(section, name);
        break;
    case StoredValue::Number:
        WriteProfileInt(section, name, value.number);
        break;
    case StoredValue::Text:
        WriteProfileString(section, name, value.text);
        break;
    }
}
