#pragma once

#include "storage/interfaces.h"

#include <functional>

namespace jobfile {

// Copies every element of the source into the target with the source's class, as
// IStorage::CopyTo does, one element at a time all the way down. Before each element it asks
// beforeElement; a failure there (E_ABORT for the user's cancel) stops the copy and is returned,
// as is the first failure of the storages.
HRESULT CopyElements(IStorage* source, IStorage* target, const std::function<HRESULT()>& beforeElement);

} // namespace jobfile
