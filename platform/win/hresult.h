/*
 * Defines the 32-bit result codes that the other code returns and compares, with the helpers that
 * test, split and build them. A code's sign alone tells failure from success. The constants are
 * spelled as hexadecimal values and cast to the signed type, so they can be compared directly with
 * what a function returned. Win32 errors enter the same number space through HRESULT_FROM_WIN32.
 */
#pragma once

#include <cstdint>

// The result type of every fallible platform and program call: bit 31 is the failure bit,
// bits 16-26 the facility and bits 0-15 the code, as COM lays it out.
using HRESULT = std::int32_t;
using DWORD = std::uint32_t;

// S_FALSE is 1 and therefore counts as success; code that must tell it from S_OK has to compare
// the value itself.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// The low word of 0x80070005 is 5, the Win32 error inside E_ACCESSDENIED.
constexpr DWORD HRESULT_CODE(HRESULT hr) { return static_cast<DWORD>(hr) & 0xFFFFu; }
// The cast to unsigned comes first so that the shift brings in zeros and not copies of the sign
// bit. For 0x80070005 the shift gives 0x8007, and the mask drops the failure bit and leaves 7.
constexpr DWORD HRESULT_FACILITY(HRESULT hr) { return (static_cast<DWORD>(hr) >> 16) & 0x1FFFu; }

// Facility numbers are kept unshifted, as HRESULT_FACILITY returns them and MAKE_HRESULT expects
// them.
constexpr DWORD FACILITY_NULL = 0;
constexpr DWORD FACILITY_STORAGE = 3;
constexpr DWORD FACILITY_ITF = 4;
constexpr DWORD FACILITY_WIN32 = 7;

// Nothing is masked: severity must be 0 or 1, and a facility or code too wide for its field would
// spill into the next one. Severity 1, facility 4 and code 0x200 give 0x80040200, the value of
// E_FILE_INVALID.
constexpr HRESULT MAKE_HRESULT(DWORD severity, DWORD facility, DWORD code)
{
    return static_cast<HRESULT>((severity << 31) | (facility << 16) | code);
}

// A Win32 error code as an HRESULT of the Win32 facility; 0 stays S_OK and values that are
// already HRESULTs (negative) pass unchanged.
constexpr HRESULT HRESULT_FROM_WIN32(DWORD error)
{
    // Error 2 becomes 0x80070002, while 0x80030002 is negative as a signed number and comes back
    // as it is.
    return static_cast<HRESULT>(error) <= 0
        ? static_cast<HRESULT>(error)
        : static_cast<HRESULT>((error & 0xFFFFu) | (FACILITY_WIN32 << 16) | 0x80000000u);
}

namespace win::detail {
// Spells a code by its hexadecimal value as the system's headers list it.
constexpr HRESULT code(DWORD value) { return static_cast<HRESULT>(value); }
} // namespace win::detail

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;

constexpr HRESULT E_NOTIMPL = win::detail::code(0x80004001);
constexpr HRESULT E_NOINTERFACE = win::detail::code(0x80004002);
constexpr HRESULT E_POINTER = win::detail::code(0x80004003);
constexpr HRESULT E_ABORT = win::detail::code(0x80004004);
constexpr HRESULT E_FAIL = win::detail::code(0x80004005);
constexpr HRESULT E_UNEXPECTED = win::detail::code(0x8000FFFF);
// This and the next three are Win32 errors in HRESULT form, so HRESULT_FROM_WIN32(5) equals
// E_ACCESSDENIED.
constexpr HRESULT E_ACCESSDENIED = win::detail::code(0x80070005);
constexpr HRESULT E_HANDLE = win::detail::code(0x80070006);
constexpr HRESULT E_OUTOFMEMORY = win::detail::code(0x8007000E);
constexpr HRESULT E_INVALIDARG = win::detail::code(0x80070057);

// Structured storage.
constexpr HRESULT STG_E_INVALIDFUNCTION = win::detail::code(0x80030001);
// Not equal to the Win32 form of the same error, 0x80070002: a caller that handles a missing file
// by comparing codes has to know which of the two it gets.
constexpr HRESULT STG_E_FILENOTFOUND = win::detail::code(0x80030002);
constexpr HRESULT STG_E_PATHNOTFOUND = win::detail::code(0x80030003);
constexpr HRESULT STG_E_TOOMANYOPENFILES = win::detail::code(0x80030004);
constexpr HRESULT STG_E_ACCESSDENIED = win::detail::code(0x80030005);
constexpr HRESULT STG_E_INVALIDHANDLE = win::detail::code(0x80030006);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = win::detail::code(0x80030008);
constexpr HRESULT STG_E_INVALIDPOINTER = win::detail::code(0x80030009);
constexpr HRESULT STG_E_NOMOREFILES = win::detail::code(0x80030012);
constexpr HRESULT STG_E_DISKISWRITEPROTECTED = win::detail::code(0x80030013);
constexpr HRESULT STG_E_SEEKERROR = win::detail::code(0x80030019);
constexpr HRESULT STG_E_WRITEFAULT = win::detail::code(0x8003001D);
constexpr HRESULT STG_E_READFAULT = win::detail::code(0x8003001E);
constexpr HRESULT STG_E_SHAREVIOLATION = win::detail::code(0x80030020);
constexpr HRESULT STG_E_LOCKVIOLATION = win::detail::code(0x80030021);
constexpr HRESULT STG_E_FILEALREADYEXISTS = win::detail::code(0x80030050);
constexpr HRESULT STG_E_INVALIDPARAMETER = win::detail::code(0x80030057);
constexpr HRESULT STG_E_MEDIUMFULL = win::detail::code(0x80030070);
constexpr HRESULT STG_E_ABNORMALAPIEXIT = win::detail::code(0x800300FA);
constexpr HRESULT STG_E_INVALIDHEADER = win::detail::code(0x800300FB);
constexpr HRESULT STG_E_INVALIDNAME = win::detail::code(0x800300FC);
constexpr HRESULT STG_E_UNKNOWN = win::detail::code(0x800300FD);
constexpr HRESULT STG_E_UNIMPLEMENTEDFUNCTION = win::detail::code(0x800300FE);
constexpr HRESULT STG_E_INVALIDFLAG = win::detail::code(0x800300FF);
constexpr HRESULT STG_E_INUSE = win::detail::code(0x80030100);
constexpr HRESULT STG_E_NOTCURRENT = win::detail::code(0x80030101);
constexpr HRESULT STG_E_REVERTED = win::detail::code(0x80030102);
constexpr HRESULT STG_E_CANTSAVE = win::detail::code(0x80030103);
constexpr HRESULT STG_E_OLDFORMAT = win::detail::code(0x80030104);
constexpr HRESULT STG_E_OLDDLL = win::detail::code(0x80030105);
constexpr HRESULT STG_E_DOCFILECORRUPT = win::detail::code(0x80030109);
constexpr HRESULT STG_E_DOCFILETOOLARGE = win::detail::code(0x80030111);

// OLE Automation (dispatch facility).
constexpr HRESULT DISP_E_TYPEMISMATCH = win::detail::code(0x80020005);
constexpr HRESULT DISP_E_BADVARTYPE = win::detail::code(0x80020008);
constexpr HRESULT DISP_E_OVERFLOW = win::detail::code(0x8002000A);
constexpr HRESULT DISP_E_BADINDEX = win::detail::code(0x8002000B);
constexpr HRESULT DISP_E_ARRAYISLOCKED = win::detail::code(0x8002000D);
constexpr HRESULT DISP_E_DIVBYZERO = win::detail::code(0x80020012);

// The program's own codes, in the interface facility.
constexpr HRESULT E_FILE_INVALID = win::detail::code(0x80040200);
// The low words of these codes start at 0x200, the limit from which IsInterfaceSpecificCode
// answers true.
constexpr HRESULT E_CANNOT_CREATE_BITMAP = win::detail::code(0x80040201);
constexpr HRESULT E_CANNOT_FIND_IMAGE_FILE = win::detail::code(0x80040202);
constexpr HRESULT E_CANNOT_OPEN_IMAGE_FILE = win::detail::code(0x80040203);
