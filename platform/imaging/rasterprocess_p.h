#pragma once

#include "imaging/interfaces.h"

#include <QImage>

namespace qyvImage::detail {

// Runs process over the lines of pixels (in the engine's layout), as IImage::Process
// describes. When the process changed a line it may change, *changed is set and pixels holds
// the result (pixels shared with others are copied first, never changed for them).
HRESULT RunRasterProcess(IBitmapProcess* process, QImage* pixels, bool* changed);

} // namespace qyvImage::detail
