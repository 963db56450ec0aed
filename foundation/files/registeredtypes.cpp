/*
 * Supplies the event type and clipboard MIME type; a function-local static makes the event type
 * register only once.
 */
#include "foundation/files/registeredtypes.h"

QEvent::Type FetchNextItemEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QString TextImageClipboardFormat()
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(kTextImageFormatName);
}
