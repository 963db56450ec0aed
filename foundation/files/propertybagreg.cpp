/*
 * Presents the values of one registry key as VARIANT properties. OpenKey must succeed first and
 * fixes the rights that Read and Write then check themselves. Read looks up the value's registry
 * type, fetches it as text or number and passes it through Deliver for conversion; Write picks the
 * registry type from the variant's type. Errors from the key are turned into HRESULT values.
 */
#include "foundation/files/propertybagreg.h"

#include "oleauto/changetype.h"
#include "win/win32error.h"

namespace qyv {

namespace {

// The last kind of the registry's own numbering that the bag knows of and does not store.
constexpr DWORD REG_RESOURCE_REQUIREMENTS_LIST = 10;
// Types from here on are no property type at all.
constexpr VARTYPE kFirstInvalidType = 42;

QString ValueName(const OLECHAR* name)
{
    return name ? QString::fromUtf16(name) : QString();
}

// A registry error of a query: a missing value is a bad argument, like an unknown property.
HRESULT QueryFailure(DWORD error, VARIANT* pVar)
{
    // On failure the caller's variant is emptied, so no old content can pass for the value that
    // was asked for.
    VariantClear(pVar);
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return E_INVALIDARG;
    return HRESULT_FROM_WIN32(error);
}

// Hands the value read to the caller: converted to the type the caller's variant asks for,
// or as it is when it asks for none. The value is consumed either way.
HRESULT Deliver(VARIANT& value, VARIANT* pVar)
{
    // The incoming type of *pVar is the request, so it must still be intact here; the read helpers
    // clear *pVar only when they fail.
    if (pVar->vt != VT_EMPTY) {
        const HRESULT hr = VariantChangeType(pVar, &value, 0, pVar->vt);
        VariantClear(&value);
        return hr;
    }
    *pVar = value;
    // The plain copy above handed over the BSTR pointer as well. Resetting the local variant
    // leaves *pVar as the only owner of the string.
    VariantInit(&value);
    return S_OK;
}

bool AsksForSigned(VARTYPE vt)
{
    return vt == VT_I1 || vt == VT_I2 || vt == VT_I4 || vt == VT_I8 || vt == VT_INT;
}

} // namespace

HRESULT PropertyBagReg::OpenKey(HKEY parent, const QString& subKey, DWORD access)
{
    // The bag is bound to one key: a second call fails before it can change m_key or m_access.
    if (m_key.IsOpen())
        return E_UNEXPECTED;
    const DWORD granted = access & (KEY_READ | KEY_WRITE);
    // Only the rights that change a key make it; READ_CONTROL is part of reading as well.
    const bool writes = (granted & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0;
    const DWORD error = writes ? m_key.Create(parent, subKey) : m_key.Open(parent, subKey);
    if (error != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(error);
    // Stored only after success, so a failed call leaves the rights at 0.
    m_access = granted;
    return S_OK;
}

HRESULT PropertyBagReg::Read(const OLECHAR* pszPropName, VARIANT* pVar, IErrorLog*)
{
    if (!pVar)
        return E_POINTER;
    if (!m_key.IsOpen()) {
        VariantClear(pVar);
        return E_INVALIDARG;
    }
    if (!(m_access & KEY_QUERY_VALUE))
        return QueryFailure(ERROR_ACCESS_DENIED, pVar);

    const QString name = ValueName(pszPropName);
    DWORD type = REG_NONE;
    if (const DWORD error = m_key.QueryType(name, type); error != ERROR_SUCCESS)
        return QueryFailure(error, pVar);
    switch (type) {
    case REG_SZ:
        return ReadString(name, pVar);
    case REG_DWORD:
        return ReadNumber(name, pVar);
    case REG_NONE:
        VariantClear(pVar);
        return E_INVALIDARG;
    default:
        // Known registry kinds without a case above leave *pVar as it was; type numbers above 10
        // clear it.
        if (type <= REG_RESOURCE_REQUIREMENTS_LIST)
            return E_FAIL;
        VariantClear(pVar);
        return HRESULT_FROM_WIN32(ERROR_INVALID_DATATYPE);
    }
}

HRESULT PropertyBagReg::ReadString(const QString& name, VARIANT* pVar)
{
    QString text;
    if (const DWORD error = m_key.QueryString(name, text); error != ERROR_SUCCESS)
        return QueryFailure(error, pVar);
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = oleauto::AllocBstr(text);
    if (!value.bstrVal)
        return QueryFailure(ERROR_OUTOFMEMORY, pVar);
    return Deliver(value, pVar);
}

HRESULT PropertyBagReg::ReadNumber(const QString& name, VARIANT* pVar)
{
    DWORD number = 0;
    if (const DWORD error = m_key.QueryDWORD(name, number); error != ERROR_SUCCESS)
        return QueryFailure(error, pVar);
    VARIANT value;
    VariantInit(&value);
    // The sign has to be settled before the conversion: a stored 0xFFFFFFFF is -1 for a caller who
    // asks for VT_I4, but 4294967295 for one who asks for VT_UI4 or for no type.
    if (AsksForSigned(pVar->vt)) {
        value.vt = VT_I4;
        value.lVal = static_cast<std::int32_t>(number);
    } else {
        value.vt = VT_UI4;
        value.ulVal = number;
    }
    return Deliver(value, pVar);
}

HRESULT PropertyBagReg::Write(const OLECHAR* pszPropName, VARIANT* pVar)
{
    if (!pVar)
        return E_POINTER;
    // This clears the caller's own variant, although it is the input of the call.
    if (!m_key.IsOpen() || pVar->vt >= kFirstInvalidType) {
        VariantClear(pVar);
        return E_FAIL;
    }
    if (!(m_access & KEY_SET_VALUE))
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);

    const QString name = ValueName(pszPropName);
    // Every signed width is widened to 64 bits, so one test of the sign serves them all. 7 is
    // stored as a REG_DWORD, -5 as the text "-5", which Read converts back to a number when a
    // numeric type is asked for.
    const auto storeSigned = [&](std::int64_t number) {
        return number >= 0 ? m_key.SetDWORD(name, static_cast<DWORD>(number))
                           : m_key.SetString(name, QString::number(number));
    };
    DWORD error = ERROR_SUCCESS;
    switch (pVar->vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_VOID:
        error = m_key.DeleteValue(name);
        // Deleting a value that does not exist counts as success, since the property is absent
        // either way.
        if (error == ERROR_FILE_NOT_FOUND)
            error = ERROR_SUCCESS;
        break;
    case VT_I1:
        error = storeSigned(pVar->cVal);
        break;
    case VT_I2:
        error = storeSigned(pVar->iVal);
        break;
    case VT_I4:
        error = storeSigned(pVar->lVal);
        break;
    case VT_INT:
        error = storeSigned(pVar->intVal);
        break;
    case VT_UI1:
        error = m_key.SetDWORD(name, pVar->bVal);
        break;
    case VT_UI2:
        error = m_key.SetDWORD(name, pVar->uiVal);
        break;
    case VT_UI4:
        error = m_key.SetDWORD(name, pVar->ulVal);
        break;
    case VT_UINT:
        error = m_key.SetDWORD(name, pVar->uintVal);
        break;
    case VT_BOOL:
        error = m_key.SetDWORD(name, pVar->boolVal != VARIANT_FALSE ? 1 : 0);
        break;
    case VT_BSTR:
        error = m_key.SetString(name, oleauto::ToQString(pVar->bstrVal));
        break;
    default:
        return E_FAIL;
    }
    // ERROR_SUCCESS becomes S_OK here, so success and failure share this return.
    return HRESULT_FROM_WIN32(error);
}

} // namespace qyv

DWORD DeleteRegistryKeyTree(HKEY parent, const QString& subKey)
{
    RegKey root;
    // The parent itself is opened through the empty name, because DeleteSubKeyTree works on a name
    // below an open RegKey.
    if (const DWORD error = root.Open(parent, QString()); error != ERROR_SUCCESS)
        return error;
    return root.DeleteSubKeyTree(subKey);
}
