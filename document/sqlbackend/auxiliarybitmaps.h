#pragma once

#include "foundation/archive/memorystreams.h"
#include "designengine/vectordrawing.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <cstdint>

// The bitmaps of the auxiliary bitmap store as the imaging engine reads and writes them: each
// blob holds one encoded picture. User-interface thread only.

// The picture of the stream's bytes; none for a stream over no bytes or bytes that are no
// picture. Raises a COM error when the engine cannot make an image object, and CMyException
// E_CANNOT_CREATE_BITMAP when the object lacks the bitmap interfaces.
ComPtr<qyvImage::IBitmapPersist> LoadBitmapFromStream(CBytes_IStream& stream);

// Writes the bitmap's picture into the stream as a JPEG of the quality (the engine's
// compression level); the caller's reference is taken over. False without a bitmap or when
// the engine fails.
bool SaveBitmapToStream(ComPtr<qyvImage::IImage> bitmap, CBytes_IStream& stream, std::int32_t quality);

// The vector drawing of the stream's bytes (a Vector blob); none for a stream over no bytes
// or bytes the drawing cannot load. Raises a COM error when the engine cannot make the
// drawing, and CMyException E_CANNOT_CREATE_BITMAP when the drawing lacks its interfaces.
ComPtr<IVectorDrawing> LoadVectorFromStream(CBytes_IStream& stream);
