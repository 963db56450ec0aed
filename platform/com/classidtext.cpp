#include "com/classidtext.h"

#include <QUuid>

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
