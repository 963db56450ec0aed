#pragma once

#include "com/unknown.h"

namespace designEngine {

// The class factories of CLSID_DesignPage and CLSID_DesignPageStore.
HRESULT CreateDesignPage(REFIID riid, void** ppv);
HRESULT CreateDesignPageStore(REFIID riid, void** ppv);

} // namespace designEngine
