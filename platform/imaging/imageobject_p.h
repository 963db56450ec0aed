#pragma once

#include "com/unknown.h"

namespace qyvImage::detail {

// A new, empty image object asked for riid (the class factory of CLSID_Image).
HRESULT CreateImageObject(REFIID riid, void** ppv);

} // namespace qyvImage::detail
