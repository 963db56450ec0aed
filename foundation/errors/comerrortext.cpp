#include "foundation/errors/comerrortext.h"

#include "com/errorinfo.h"
#include "registry/regkey.h"
#include "win/systemmessage.h"
#include "win/win32error.h"

namespace {

QString DefaultValueOf(const QString& keyPath)
{
    RegKey key;
    QString value;
    if (key.Open(HKEY_CLASSES_ROOT, keyPath) != ERROR_SUCCESS || key.QueryString(QString(), value) != ERROR_SUCCESS)
        return QString();
    return value;
}

QString DisplayNameOf(const QString& source)
{
    QString name = DefaultValueOf(source);
    if (name.isEmpty() && !source.isEmpty())
        name = DefaultValueOf(QStringLiteral("CLSID\\") + source);
    return name.isEmpty() ? source : name;
}

QString GuidForm(IErrorInfo* info, HRESULT hr)
{
    GUID guid{};
    if (!info || FAILED(info->GetGUID(&guid)))
        guid = GUID{};
    return QString::asprintf("#{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}#%08X#", guid.Data1, guid.Data2,
                             guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                             guid.Data4[5], guid.Data4[6], guid.Data4[7], static_cast<unsigned>(hr));
}

} // namespace

ComErrorTexts FormatComError(const ComError& error)
{
    ComErrorTexts texts;
    IErrorInfo* info = error.ErrorInfo();
    if (info) {
        QString source;
        if (FAILED(info->GetSource(&source)))
            source.clear();
        texts.caption = DisplayNameOf(source);
        if (FAILED(info->GetDescription(&texts.text)))
            texts.text.clear();
    }
    if (texts.text.isEmpty()) {
        const HRESULT hr = error.Error();
        texts.text = (FAILED(hr) && IsInterfaceSpecificCode(hr)) ? GuidForm(info, hr) : error.ErrorMessage();
    }
    return texts;
}
