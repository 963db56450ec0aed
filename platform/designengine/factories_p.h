#pragma once

#include "com/unknown.h"

namespace designEngine {

// The class factories of CLSID_DesignPage, CLSID_DesignPageStore and
// CLSID_ImageItemCollection.
HRESULT CreateDesignPage(REFIID riid, void** ppv);
HRESULT CreateDesignPageStore(REFIID riid, void** ppv);
HRESULT CreateItemCollection(REFIID riid, void** ppv);

} // namespace designEngine
