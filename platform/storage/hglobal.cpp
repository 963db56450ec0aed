/*
 * Implements the block functions on a heap object holding a byte vector and a lock count; the
 * handle is a plain pointer to it.
 */
#include "storage/globalblock.h"

#include <memory>
#include <new>

HGLOBAL GlobalAlloc(std::uint32_t, std::size_t dwBytes)
{
    try {
        auto block = std::make_unique<GlobalBlock>();
        // resize zero-fills whatever the flags say; if it throws, the unique_ptr frees the block.
        block->bytes.resize(dwBytes);
        return block.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    delete hMem;
    return nullptr;
}

void* GlobalLock(HGLOBAL hMem)
{
    if (!hMem)
        return nullptr;
    ++hMem->locks;
    return hMem->bytes.data();
}

bool GlobalUnlock(HGLOBAL hMem)
{
    if (!hMem)
        return false;
    // Stops at zero, as the unsigned count would wrap.
    if (hMem->locks > 0)
        --hMem->locks;
    return hMem->locks > 0;
}

std::size_t GlobalSize(HGLOBAL hMem)
{
    return hMem ? hMem->bytes.size() : 0;
}
