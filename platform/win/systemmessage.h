#pragma once

#include "win/hresult.h"

#include <QString>

namespace win {

// The system's message text for an HRESULT or a Win32 error code (a Win32 code is looked up
// as HRESULT_FROM_WIN32 of it), without a trailing line break; "%1" inserts stay as they are.
// Returns an empty string where the system has no text for the code.
QString SystemMessageText(HRESULT code);

// SystemMessageText, or "Unknown error" where the system has no text.
QString SystemMessageTextOrUnknown(HRESULT code);

} // namespace win
