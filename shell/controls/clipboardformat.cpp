/*
 * Puts the name, unescaped, between the quotes of Qt's Windows pattern.
 */
#include "shell/controls/clipboardformat.h"

QString ClipboardFormatMimeType(const QString& formatName)
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(formatName);
}
