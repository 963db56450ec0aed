/*
 * Creates printer plug-ins from a class id, looks up how the class is registered, and reads or
 * sets a plug-in's colour profile. The profile functions each make a short-lived plug-in, load its
 * stored settings, ask for its settings interface and let the object go on return. What outlives
 * the call is therefore only what is saved to the settings section.
 */
#include "document/images/comclassinfo.h"

#include "com/classidtext.h"
#include "com/classregistry.h"
#include "document/images/documentimageslog.h"
#include "document/images/pluginsettings.h"
#include "com/errorinfo.h"
#include "registry/regkey.h"
#include "win/win32error.h"

namespace {

QString DefaultValue(const QString& key)
{
    RegKey classKey;
    QString text;
    // The empty value name asks for the key's default value; a missing key or value gives an empty
    // text.
    if (classKey.Open(HKEY_CLASSES_ROOT, key) != ERROR_SUCCESS || classKey.QueryString(QString(), text) != ERROR_SUCCESS)
        return QString();
    return text;
}

} // namespace

HRESULT CreatePrinterPlugIn(const CLSID& clsid, ComPtr<IBmpDumpPlugIn>& plugIn)
{
    plugIn.Reset();
    ComPtr<IUnknown> object;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()));
    // Success without an object is turned into a failure, so that neither OleRun nor the query
    // below gets a null pointer.
    if (SUCCEEDED(hr) && !object)
        hr = E_POINTER;
    // The object is put into its running state before its plug-in interface is asked for.
    if (SUCCEEDED(hr))
        hr = OleRun(object.Get());
    if (SUCCEEDED(hr))
        hr = object->QueryInterface(IID_IBmpDumpPlugIn, reinterpret_cast<void**>(plugIn.ReleaseAndGetAddressOf()));
    if (FAILED(hr)) {
        plugIn.Reset();
        qCDebug(lcDocumentImages, "No printer plug-in of class %s (0x%08x)", qUtf8Printable(ClassIdText(clsid)), unsigned(hr));
    }
    return hr;
}

ComPtr<IBmpDumpPlugIn> MakePrinterPlugIn(const CLSID& clsid)
{
    ComPtr<IBmpDumpPlugIn> plugIn;
    if (FAILED(CreatePrinterPlugIn(clsid, plugIn)))
        return nullptr;
    LoadObjectSettings(GetBmpDumpSection(), plugIn.Get());
    return plugIn;
}

ComClassInfo::ComClassInfo(const CLSID& classId)
    : set(true)
    , clsid(classId)
{
    const QString key = QStringLiteral("CLSID\\") + ClassIdText(classId);
    name = DefaultValue(key);
    progId = DefaultValue(key + QStringLiteral("\\ProgID"));
}

ComPtr<IBmpDumpSettings> QueryBmpDumpSettings(IUnknown* plugIn)
{
    return QueryPlugInInterface<IBmpDumpSettings>(plugIn, IID_IBmpDumpSettings);
}

QString GetPlugInProfileName(const ComClassInfo& plugIn)
{
    const ComPtr<IBmpDumpPlugIn> object = MakePrinterPlugIn(plugIn.clsid);
    // Without an object nothing is asked; a plug-in that declines the interface gives null too,
    // but another failure leaves this function as ComError.
    const ComPtr<IBmpDumpSettings> settings = object ? QueryBmpDumpSettings(object.Get()) : nullptr;
    BSTR profile = nullptr;
    if (!settings || FAILED(settings->GetProfile(&profile)))
        return QString();
    // The BSTR belongs to the caller, so its text is copied before it is freed.
    QString result = oleauto::ToQString(profile);
    SysFreeString(profile);
    return result;
}

void SetPlugInProfileName(const ComClassInfo& plugIn, const QString& profile)
{
    const ComPtr<IBmpDumpPlugIn> object = MakePrinterPlugIn(plugIn.clsid);
    const ComPtr<IBmpDumpSettings> settings = object ? QueryBmpDumpSettings(object.Get()) : nullptr;
    if (!settings)
        return;
    BSTR text = oleauto::AllocBstr(profile);
    const HRESULT hr = settings->SetProfile(text);
    SysFreeString(text);
    if (FAILED(hr))
        qCWarning(lcDocumentImages, "A printer plug-in did not take the profile (0x%08x)", unsigned(hr));
    // The plug-in object is dropped on return; saving to the section MakePrinterPlugIn loads from
    // lets the next instance find the profile.
    if (!SaveObjectSettings(GetBmpDumpSection(), object.Get()))
        qCWarning(lcDocumentImages, "A printer plug-in's settings could not be saved");
}
