#pragma once

#include "storage/storagetypes.h"

namespace storage {

bool HasReadAccess(DWORD grfMode);
bool HasWriteAccess(DWORD grfMode);

// STG_E_INVALIDFLAG unless grfMode is a mode a root storage can be opened (or, with
// create, created) in. Direct mode needs sharing that keeps others from writing, and
// exclusive sharing to write; creating needs write access.
HRESULT CheckRootMode(DWORD grfMode, bool create);

// The same for a stream or storage inside a storage: exclusive sharing, direct, and write
// access to create.
HRESULT CheckElementMode(DWORD grfMode, bool create);

} // namespace storage
