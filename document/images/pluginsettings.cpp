#include "document/images/pluginsettings.h"

#include "com/errorinfo.h"
#include "com/persistpropertybag.h"
#include "document/images/documentimageslog.h"
#include "foundation/files/propertybagreg.h"
#include "registry/profile.h"
#include "storage/comptr.h"

QString ObjectSettingsKey(const QString& section, const CLSID& classId)
{
    return registry::GetProfileKeyPath() + QLatin1Char('\\') + section + QLatin1Char('\\') + ClassIdText(classId);
}

bool PersistObjectSettings(const QString& section, IUnknown* object, bool save)
{
    if (!object)
        return false;
    ComPtr<IPersistPropertyBag> persist;
    HRESULT hr = object->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    if (hr == E_NOINTERFACE)
        return false;
    if (FAILED(hr))
        ThrowComError(hr);
    CLSID classId{};
    if (FAILED(persist->GetClassID(&classId)))
        return false;
    qyv::PropertyBagReg bag;
    hr = bag.OpenKey(HKEY_CURRENT_USER, ObjectSettingsKey(section, classId), save ? qyv::KEY_WRITE | qyv::KEY_READ : qyv::KEY_READ);
    if (FAILED(hr)) {
        // An object whose settings were never saved has no key yet.
        qCDebug(lcDocumentImages, "No settings key for %s (0x%08x)", qUtf8Printable(ClassIdText(classId)), unsigned(hr));
        return false;
    }
    hr = save ? persist->Save(&bag, true, true) : persist->Load(&bag, nullptr);
    if (FAILED(hr))
        qCWarning(lcDocumentImages, "The settings of %s could not be %s (0x%08x)", qUtf8Printable(ClassIdText(classId)),
                  save ? "saved" : "loaded", unsigned(hr));
    return SUCCEEDED(hr);
}

bool LoadObjectSettings(const QString& section, IUnknown* object)
{
    return PersistObjectSettings(section, object, false);
}

bool SaveObjectSettings(const QString& section, IUnknown* object)
{
    return PersistObjectSettings(section, object, true);
}

QString GetBmpDumpSection()
{
    return QStringLiteral("Print\\BmpDump");
}
