/*
 * Supplies one fixed font face name, the same on every call.
 */
#include "shell/dialogfont.h"

QString GetDialogFontName()
{
    return QStringLiteral("MS Shell Dlg 2");
}
