#pragma once

#include "imaging/interfaces.h"
#include "storage/comptr.h"
#include "storage/interfaces.h"

// The stored form of an image's bitmap in a job file ("@Bitmap-Final", "@Bitmap-Draft"):
// "<qyv>" and a zero byte, the u16 version 0x0100 (only its high byte is looked at), one zero
// byte more while the job's pad-byte flag is set, then the engine's own bytes of the picture
// (its loaded bytes while its pixels are unchanged, else a lossless PNG), so that a bitmap
// reads back equal to the one written.
namespace jobfile {

// At the stream's position. An engine failure raises ComError.
void WriteBitmapStream(IStream* stream, qyvImage::IImage* bitmap, bool padByte);
// From the stream's position. A stream without the header raises CMyException E_FAIL, one
// cut short before the pad byte Archive::EndOfFile; bytes the engine cannot read raise
// ComError E_CANNOT_OPEN_IMAGE_FILE.
ComPtr<qyvImage::IImage> ReadBitmapStream(IStream* stream, bool padByte);

} // namespace jobfile
