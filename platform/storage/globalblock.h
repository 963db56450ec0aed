#pragma once

#include "storage/hglobal.h"
#include "storage/memorybytes.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

struct GlobalBlock {
    std::vector<std::byte> bytes;
    unsigned locks = 0;
};

namespace storage {

// Shared by a stream over a block and its clones: frees the block with the last of them
// when asked to.
class GlobalBlockOwner {
public:
    GlobalBlockOwner(HGLOBAL block, bool deleteOnRelease)
        : block_(block), deleteOnRelease_(deleteOnRelease), memory_(block->bytes)
    {
    }
    ~GlobalBlockOwner()
    {
        if (deleteOnRelease_)
            GlobalFree(block_);
    }
    GlobalBlockOwner(const GlobalBlockOwner&) = delete;
    GlobalBlockOwner& operator=(const GlobalBlockOwner&) = delete;

    HGLOBAL handle() const { return block_; }
    MemoryBytes& memory() { return memory_; }

private:
    HGLOBAL block_;
    bool deleteOnRelease_;
    VectorBytes memory_;
};

// Calls wrap with the given block, or with a new empty one when none is given, to put an
// object over it. A block made here is freed again when wrap runs out of memory.
template <class Wrap>
HRESULT WrapGivenOrNewBlock(HGLOBAL block, Wrap wrap)
{
    const bool made = !block;
    if (made) {
        block = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (!block)
            return E_OUTOFMEMORY;
    }
    try {
        wrap(block);
    } catch (const std::bad_alloc&) {
        if (made)
            GlobalFree(block);
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

} // namespace storage
