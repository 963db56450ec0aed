/*
 * Sorts errno values into a few Win32 errors and wraps each as an HRESULT, so callers can pass on
 * a failed system call like any other failure.
 */
#include "win/errnoerror.h"

#include "win/win32error.h"

#include <cerrno>

namespace win {

HRESULT HResultFromErrno(int error)
{
    switch (error) {
    case ENOENT:
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case ENOTDIR:
    case ENAMETOOLONG:
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    // Several causes share one code here, so the original errno cannot be recovered from the
    // result.
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EBUSY:
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    case EEXIST:
        return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
    case EXDEV:
        return HRESULT_FROM_WIN32(ERROR_NOT_SAME_DEVICE);
    case ENOSPC:
    case EDQUOT:
        return HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    case ENOMEM:
        return HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY);
    default:
        return E_FAIL;
    }
}

} // namespace win
