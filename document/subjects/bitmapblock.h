#pragma once

#include "imaging/interfaces.h"
#include "storage/comptr.h"
#include "storage/interfaces.h"

#include <QString>

#include <cstdint>

// The stored bitmaps of one job-file object: a bitmap block, little-endian, at a stream's
// position: u16 schema word 0x0100, u32 draft length, the draft, u32 full length, the full
// bitmap. The draft is the bitmap at 24 bits shrunk to the job's draft budget; the full one
// is the bitmap unreduced. Both lengths are 0 for no bitmap, the full one 0 when the full
// bitmap was left out. The lengths only let a reader skip the draft: the engine reads each
// picture from where it starts.

// The name of an object's stream or storage in the job file: "-" and the key.
QString MakeElementName(const QString& key);

// Appends one block at the current stream offset, leaving the stream just past it; the draft
// is held to draftBudget pixel bytes. Throws ComError E_POINTER when no draft can be
// produced, the engine's own ComError when it fails, and Archive::Exception on stream errors.
void WriteBitmapBlock(IStream* stream, bool leaveOutFull, qyvImage::IImage* bitmap, std::uint32_t draftBudget);

// A new image holding the block's draft, or its full bitmap when full is set. A schema word
// of another version raises Archive::BadSchema, a short block Archive::EndOfFile, no engine
// image CMyException E_CANNOT_CREATE_BITMAP, a failed load (a left-out full bitmap among
// them) the engine's ComError.
ComPtr<qyvImage::IImage> ReadBitmapBlock(IStream* stream, bool full);
