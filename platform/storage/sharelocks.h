#pragma once

#include "win/hresult.h"

namespace storage {

// What one open of a file does and what it keeps others from doing.
struct ShareMode {
    bool read = true;
    bool write = false;
    bool denyRead = false;
    bool denyWrite = false;
};

// The share mode an open asks for with its STGM_ access and sharing flags. Every open also
// keeps others from writing: a reader could not follow a file that changes under it, and
// two writers would overwrite each other's sectors.
ShareMode ShareModeFromFlags(DWORD grfMode);

// Takes the locks of mode on the open file description fd, after checking that no other
// open of the file (in this or another process) conflicts with it: STG_E_LOCKVIOLATION when
// one does. The locks go with the description, so two opens in one process conflict too,
// and they end when the descriptor is closed. S_FALSE when the file system keeps no locks
// (some network and FUSE file systems): nothing was taken.
HRESULT AcquireShareLocks(int fd, const ShareMode& mode);

} // namespace storage
