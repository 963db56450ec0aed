/*
 * Turns a BSTR into a QString, reading the text before freeing it.
 */
#include "oleauto/takebstr.h"

namespace oleauto {

QString TakeBstr(BSTR text)
{
    QString result = ToQString(text);
    SysFreeString(text);
    return result;
}

} // namespace oleauto
