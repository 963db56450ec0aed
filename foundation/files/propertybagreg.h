#pragma once

#include "foundation/files/propertybag.h"
#include "registry/regkey.h"
#include "storage/comobject.h"

#include <QString>

namespace qyv {

// Access rights of a registry key, as the callers of OpenKey pass them.
constexpr DWORD KEY_QUERY_VALUE = 0x0001;
constexpr DWORD KEY_SET_VALUE = 0x0002;
constexpr DWORD KEY_CREATE_SUB_KEY = 0x0004;
constexpr DWORD KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr DWORD KEY_NOTIFY = 0x0010;
constexpr DWORD READ_CONTROL = 0x00020000;
constexpr DWORD KEY_READ = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
constexpr DWORD KEY_WRITE = READ_CONTROL | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

// A property bag whose properties are the values of one registry key, handed to outside
// objects so that their settings end up in the user's registry. Each property is a value of
// that name: a 32-bit number (REG_DWORD) for unsigned values, booleans (1 or 0) and signed
// values of 0 or more, a text (REG_SZ) for negative signed values ("-5") and texts. Empty
// and null properties delete the value; other types are not stored (E_FAIL). Nothing throws;
// registry errors come back as HRESULT_FROM_WIN32 of them. One thread at a time.
//
// The bag starts with one reference; the last Release deletes it. It may also live as a
// local object and be destroyed directly.
class PropertyBagReg : public storage::ComObject<IPropertyBag, IID_IPropertyBag> {
public:
    PropertyBagReg() = default;
    ~PropertyBagReg() override = default;

    PropertyBagReg(const PropertyBagReg&) = delete;
    PropertyBagReg& operator=(const PropertyBagReg&) = delete;

    // Opens the key below the parent: with any right to write (KEY_SET_VALUE,
    // KEY_CREATE_SUB_KEY) it is created when missing, else it must exist. Reading needs
    // KEY_QUERY_VALUE and writing KEY_SET_VALUE, else ERROR_ACCESS_DENIED. E_UNEXPECTED when
    // the bag has a key open already (that key stays).
    HRESULT OpenKey(HKEY parent, const QString& subKey, DWORD access);

    // A REG_SZ value is converted to the type *pVar asks for (VariantChangeType), or given as
    // VT_BSTR when it asks for none; a REG_DWORD value is VT_UI4 (VT_I4 when a signed type is
    // asked for), converted likewise. A missing value, or no open key, clears *pVar and gives
    // E_INVALIDARG; kinds the bag never writes give E_FAIL.
    HRESULT Read(const OLECHAR* pszPropName, VARIANT* pVar, IErrorLog* pErrorLog) override;
    // Without an open key, or for a type of 42 or more, *pVar is cleared and the result is
    // E_FAIL. A failed write leaves the registry unchanged.
    HRESULT Write(const OLECHAR* pszPropName, VARIANT* pVar) override;

private:
    HRESULT ReadString(const QString& name, VARIANT* pVar);
    HRESULT ReadNumber(const QString& name, VARIANT* pVar);

    RegKey m_key;
    DWORD m_access = 0;
};

} // namespace qyv

// Deletes the key below the parent with every key and value below it: a Win32 error code.
DWORD DeleteRegistryKeyTree(HKEY parent, const QString& subKey);
