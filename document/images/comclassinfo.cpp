#include "document/images/comclassinfo.h"

#include "com/classregistry.h"
#include "document/images/documentimageslog.h"
#include "document/images/pluginsettings.h"
#include "storage/comptr.h"

namespace {

template <class Interface>
ComPtr<Interface> Query(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> result;
    if (FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(result.ReleaseAndGetAddressOf()))))
        return nullptr;
    return result;
}

} // namespace

QString ComClassInfo::GetPluginText() const
{
    ComPtr<IUnknown> object;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()));
    if (SUCCEEDED(hr) && object)
        hr = OleRun(object.Get());
    const ComPtr<IBmpDumpPlugIn> plugIn = SUCCEEDED(hr) && object ? Query<IBmpDumpPlugIn>(object.Get(), IID_IBmpDumpPlugIn) : nullptr;
    if (!plugIn) {
        qCDebug(lcDocumentImages, "No printer plug-in of class %s (0x%08x)", qUtf8Printable(ClassIdText(clsid)), unsigned(hr));
        return QString();
    }
    LoadObjectSettings(GetBmpDumpSection(), plugIn.Get());
    const ComPtr<IBmpDumpSettings> settings = Query<IBmpDumpSettings>(plugIn.Get(), IID_IBmpDumpSettings);
    if (!settings)
        return QString();
    BSTR text = nullptr;
    if (FAILED(settings->GetText(&text)))
        return QString();
    QString result = oleauto::ToQString(text);
    SysFreeString(text);
    return result;
}
