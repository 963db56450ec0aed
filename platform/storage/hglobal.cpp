#include "storage/globalblock.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

HGLOBAL GlobalAlloc(std::uint32_t, std::size_t dwBytes)
{
    try {
        auto block = std::make_unique<GlobalBlock>();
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
    if (hMem->locks > 0)
        --hMem->locks;
    return hMem->locks > 0;
}

std::size_t GlobalSize(HGLOBAL hMem)
{
    return hMem ? hMem->bytes.size() : 0;
}

namespace storage {

HRESULT ResizeBlock(std::vector<std::byte>& bytes, std::uint64_t size)
{
    if (size > std::numeric_limits<std::size_t>::max() / 2)
        return E_OUTOFMEMORY;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

std::size_t GlobalBlockOwner::readAt(std::uint64_t offset, void* buffer, std::size_t len)
{
    const std::vector<std::byte>& data = bytes();
    if (offset >= data.size() || len == 0)
        return 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(len, data.size() - offset));
    std::memcpy(buffer, data.data() + offset, n);
    return n;
}

HRESULT GlobalBlockOwner::writeAt(std::uint64_t offset, const void* data, std::size_t len)
{
    std::vector<std::byte>& target = bytes();
    const std::uint64_t end = offset + len;
    if (end > target.size()) {
        const HRESULT hr = ResizeBlock(target, end);
        if (FAILED(hr))
            return hr;
    }
    if (len > 0)
        std::memcpy(target.data() + offset, data, len);
    return S_OK;
}

} // namespace storage
