#pragma once

#include "storage/hglobal.h"

#include <cstddef>
#include <cstdint>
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
    GlobalBlockOwner(HGLOBAL block, bool deleteOnRelease) : block_(block), deleteOnRelease_(deleteOnRelease) {}
    ~GlobalBlockOwner()
    {
        if (deleteOnRelease_)
            GlobalFree(block_);
    }
    GlobalBlockOwner(const GlobalBlockOwner&) = delete;
    GlobalBlockOwner& operator=(const GlobalBlockOwner&) = delete;

    HGLOBAL handle() const { return block_; }
    std::vector<std::byte>& bytes() { return block_->bytes; }

private:
    HGLOBAL block_;
    bool deleteOnRelease_;
};

// Resizes the block's bytes; E_OUTOFMEMORY when memory runs out or the size cannot be held.
HRESULT ResizeBlock(std::vector<std::byte>& bytes, std::uint64_t size);

} // namespace storage
