#pragma once

#include "com/unknown.h"

namespace qyvImage::detail {

// A new text item holding only its terminating position, asked for riid (the class factory
// of CLSID_TextItem).
HRESULT CreateTextItem(REFIID riid, void** ppv);

} // namespace qyvImage::detail
