#pragma once

#include "storage/interfaces.h"

#include <cstddef>
#include <cstdint>

// Global memory blocks: growable byte blocks handed around by handle, which streams and byte
// arrays over memory work on. A block is always zero-filled when allocated. The pointer from
// GlobalLock stays valid until the block is resized (by a stream or byte array over it) or
// freed.
struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

constexpr std::uint32_t GMEM_FIXED = 0x0000;
constexpr std::uint32_t GMEM_MOVEABLE = 0x0002;
constexpr std::uint32_t GMEM_ZEROINIT = 0x0040;

// A new block of size bytes, or null when memory runs out.
HGLOBAL GlobalAlloc(std::uint32_t uFlags, std::size_t dwBytes);
// Frees the block; returns null.
HGLOBAL GlobalFree(HGLOBAL hMem);
void* GlobalLock(HGLOBAL hMem);
// Returns whether the block is still locked afterwards.
bool GlobalUnlock(HGLOBAL hMem);
std::size_t GlobalSize(HGLOBAL hMem);

// A stream over a block, starting at its beginning, that grows the block as it is written.
// With a null block the stream makes a new, empty one. With fDeleteOnRelease the block is
// freed with the last of the stream and its clones.
HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, bool fDeleteOnRelease, IStream** ppstm);
// The block under a stream made by CreateStreamOnHGlobal; E_INVALIDARG for other streams.
HRESULT GetHGlobalFromStream(IStream* pstm, HGLOBAL* phglobal);

// A byte array over a block, for compound files in memory (StgCreateDocfileOnILockBytes).
HRESULT CreateILockBytesOnHGlobal(HGLOBAL hGlobal, bool fDeleteOnRelease, ILockBytes** pplkbyt);
HRESULT GetHGlobalFromILockBytes(ILockBytes* plkbyt, HGLOBAL* phglobal);
