#pragma once

#include "storage/interfaces.h"

#include <cstdint>

// Compound files (structured storage files) on disk and in any byte array. Each call hands
// out the root storage with one reference; the file stays open, with its sharing locks,
// until that reference is released.
//
// Modes (grfMode): STGM_READ or STGM_READWRITE; STGM_SHARE_EXCLUSIVE, STGM_SHARE_DENY_WRITE,
// STGM_SHARE_DENY_READ or STGM_SHARE_DENY_NONE; STGM_TRANSACTED or direct; STGM_CREATE to
// replace an existing file. Direct mode needs STGM_SHARE_EXCLUSIVE to write and
// STGM_SHARE_DENY_WRITE or STGM_SHARE_EXCLUSIVE to read. Every open also keeps others from
// writing the file while it is open.
//
// Results: STG_E_LOCKVIOLATION when another open (in this process or another) forbids the
// access or sharing asked for; STG_E_ACCESSDENIED when the file may not be written or
// read; STG_E_FILENOTFOUND for a missing file and STG_E_PATHNOTFOUND for a missing folder;
// STG_E_FILEALREADYEXISTS for a file that is not a compound file (and, without STGM_CREATE,
// for one that exists when creating); STG_E_INVALIDHEADER for a compound file header of no
// known version; STG_E_DOCFILECORRUPT for a damaged file; STG_E_INVALIDFLAG for a mode not
// allowed.

// Creates a compound file (version 3: 512-byte sectors) at the path, a UTF-16 file name.
HRESULT StgCreateDocfile(const char16_t* pwcsName, DWORD grfMode, IStorage** ppstgOpen);

// What StgCreateStorageEx is asked to make: version 1 options choose the sector size, 512
// bytes (a version 3 file, as StgCreateDocfile makes) or 4096 bytes (a version 4 file).
struct STGOPTIONS {
    std::uint16_t usVersion = 1;
    std::uint16_t reserved = 0;
    std::uint32_t ulSectorSize = 512;
};

// StgCreateDocfile with the sector size of the options; STG_E_INVALIDPARAMETER for options of
// no version or another sector size.
HRESULT StgCreateStorageEx(const char16_t* pwcsName, DWORD grfMode, const STGOPTIONS& options, IStorage** ppstgOpen);

// Opens the compound file at the path (version 3, or version 4 with 4096-byte sectors).
HRESULT StgOpenStorage(const char16_t* pwcsName, DWORD grfMode, IStorage** ppstgOpen);

// The same over a byte array; the storage holds a reference to it while open. Creating
// without STGM_CREATE fails with STG_E_FILEALREADYEXISTS when the array is not empty. A byte
// array has no sharing locks: its owner decides who opens it.
HRESULT StgCreateDocfileOnILockBytes(ILockBytes* plkbyt, DWORD grfMode, IStorage** ppstgOpen);
HRESULT StgOpenStorageOnILockBytes(ILockBytes* plkbyt, DWORD grfMode, IStorage** ppstgOpen);
