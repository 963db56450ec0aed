#pragma once

#include "imaging/textinterfaces.h"

#include <cstdint>
#include <vector>

namespace qyvImage {

// A new enumerator handing out positions one a call, in the order given (what
// ITextLayout::EnumFormatRuns answers with, whichever object lays the text out).
HRESULT HandOutTextPositions(std::vector<std::int32_t> positions, IEnumTextPositions** out);

} // namespace qyvImage
