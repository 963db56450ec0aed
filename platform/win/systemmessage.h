#pragma once

#include "win/hresult.h"

#include <QString>
#include <QStringList>

#include <string>

namespace win {

// The system's message text for an HRESULT or a Win32 error code (a Win32 code is looked up
// as HRESULT_FROM_WIN32 of it), without a trailing line break; "%1" inserts stay as they are.
// Returns an empty string where the system has no text for the code.
QString SystemMessageText(HRESULT code);

// SystemMessageText, or "Unknown error" where the system has no text.
QString SystemMessageTextOrUnknown(HRESULT code);

} // namespace win

// The program's formatters over the table above.

// The text for a message id (an HRESULT, or a Win32 error code), with every trailing carriage
// return and line feed removed. With arguments, the inserts %1, %2, ... take them in order
// ("%%" stands for a percent sign); without, inserts stay in the text as they are. On failure
// the result is false, the text is left unchanged and the error code says why.
bool FormatSystemMessageW(HRESULT code, const QStringList* arguments, QString& text);
bool FormatSystemMessageW(HRESULT code, const QStringList* arguments, QString& text, DWORD& error);

// The text in the 8-bit code page, trailing line breaks removed, inserts filled as
// FormatSystemMessageW fills them. False, with the text emptied, when there is no text for the
// code or an insert has no argument.
bool FormatSystemMessageA(HRESULT code, std::string& text, const QStringList* arguments = nullptr);

// The interface facility's codes from 0x200 up belong to the components that raise them (the
// program's own codes among them): the system table has no text for them, and asking it
// would only find an unrelated one.
constexpr bool IsInterfaceSpecificCode(HRESULT code)
{
    return HRESULT_FACILITY(code) == FACILITY_ITF && HRESULT_CODE(code) >= 0x200;
}
