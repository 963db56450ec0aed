#include "com/classidtext.h"

#include <QUuid>

QString ClassIdText(const CLSID& id)
{
    return QString::asprintf("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(id.Data1), unsigned(id.Data2),
                             unsigned(id.Data3), id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4],
                             id.Data4[5], id.Data4[6], id.Data4[7]);
}

HRESULT CLSIDFromString(const QString& text, CLSID* clsid)
{
    // QUuid also takes the text without braces, which a stored class id never is.
    if (text.size() != 38 || !text.startsWith(QLatin1Char('{')) || !text.endsWith(QLatin1Char('}')))
        return CO_E_CLASSSTRING;
    const QUuid uuid = QUuid::fromString(text);
    if (uuid.isNull() && text != QStringLiteral("{00000000-0000-0000-0000-000000000000}"))
        return CO_E_CLASSSTRING;
    clsid->Data1 = uuid.data1;
    clsid->Data2 = uuid.data2;
    clsid->Data3 = uuid.data3;
    for (int k = 0; k < 8; ++k)
        clsid->Data4[k] = uuid.data4[k];
    return S_OK;
}
