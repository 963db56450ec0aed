#include "foundation/errors/formatmessagetext.h"

#include "foundation/errors/myexception.h"
#include "win/systemmessage.h"
#include "win/win32error.h"

QString FormatMessageText(HRESULT messageId, const QStringList& arguments)
{
    QString text;
    DWORD error = ERROR_SUCCESS;
    if (!FormatSystemMessageW(messageId, &arguments, text, error)) {
        const auto asValue = static_cast<HRESULT>(error);
        throw CMyException(asValue <= 0 ? asValue : HRESULT_FROM_WIN32(error), nullptr, "win32api", 208);
    }
    return text;
}
