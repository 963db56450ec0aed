#pragma once

#include "com/unknown.h"

namespace qyvImage::detail {

// A new file reader asked for riid (the class factory of CLSID_ImageFileReader).
HRESULT CreateFileReader(REFIID riid, void** ppv);

} // namespace qyvImage::detail
