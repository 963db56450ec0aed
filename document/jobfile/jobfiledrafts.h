#pragma once

#include "document/images/imagebackend.h"
#include "document/images/imagecolorsettings.h"

#include <cstdint>

namespace jobfile {

// A new copy of the bitmap within the budget of pixel bytes (0: its own size) with the colour
// settings applied, the sharpening left off; none when the engine fails.
ImageBitmap MakeDraft(const ImageBitmap& bitmap, std::uint32_t budget, const ImageColorSettings& settings);
// The same draft already encoded as a bitmap stream holds it, so that storing it only copies
// its bytes; the draft as MakeDraft gives it when the encoding fails.
ImageBitmap MakeEncodedDraft(const ImageBitmap& bitmap, std::uint32_t budget, const ImageColorSettings& settings);

} // namespace jobfile
