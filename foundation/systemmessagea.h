#pragma once

#include "win/hresult.h"

#include <string>

// The system's message text for an HRESULT or a Win32 error code, in the 8-bit code page,
// with every trailing carriage return and line feed removed; "%1" inserts stay as they are.
// False, with the text emptied, when the system has no text for the code.
bool FormatSystemMessageA(HRESULT code, std::string& text);

// The interface facility's codes from 0x200 up belong to the components that raise them (the
// program's own codes among them): the system table has no text for them, and asking it
// would only find an unrelated one.
constexpr bool IsInterfaceSpecificCode(HRESULT code)
{
    return HRESULT_FACILITY(code) == FACILITY_ITF && HRESULT_CODE(code) >= 0x200;
}
