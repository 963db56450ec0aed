#pragma once

#include "win/hresult.h"

namespace win {

// The HRESULT of a failed system call's errno, as the Win32 error it stands for, so that the
// system's message table has a text for it; E_FAIL for an errno without a counterpart.
HRESULT HResultFromErrno(int error);

} // namespace win
