#pragma once

#include "imaging/interfaces.h"
#include "storage/comptr.h"

// A reduced copy of an engine image for on-screen display: about 64 KB of 24-bit pixels
// whatever the source's size, so that it is cheap to hand between threads and to draw. An
// image at or below that size is copied as it is. draftResize takes the engine's fast draft
// resize (the setting "ResizeDraftOnly", read by the caller on the user-interface thread),
// else its resampling one. The source is not changed; none when the engine makes no image.
// May run on any thread; the copy belongs to that thread's caller.
ComPtr<qyvImage::IImage> MakeImportPreview(qyvImage::IImage* image, bool draftResize);
