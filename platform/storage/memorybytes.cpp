/*
 * Reads, writes and sizes an in-memory run of bytes for two backings, a vector and a Qt byte
 * array. The public calls check offsets and lengths against Size or MaxSize, then work through the
 * virtual Data and ResizeTo. Growth runs from WriteAt through Resize to ResizeTo, and Resize is
 * where a bad_alloc becomes E_OUTOFMEMORY.
 */
#include "storage/memorybytes.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <new>

namespace storage {

std::size_t MemoryBytes::ReadAt(std::uint64_t offset, void* buffer, std::size_t len) const
{
    const std::uint64_t size = Size();
    // Comes before the subtraction below, which would wrap for an offset past the end.
    if (offset >= size || len == 0)
        return 0;
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(len, size - offset));
    std::memcpy(buffer, Data() + offset, n);
    return n;
}

HRESULT MemoryBytes::WriteAt(std::uint64_t offset, const void* data, std::size_t len)
{
    // Asked before the sum, which could pass the 64-bit range and wrap.
    if (len > MaxSize() || offset > MaxSize() - len)
        return E_OUTOFMEMORY;
    const std::uint64_t end = offset + len;
    // Holds for empty writes too: no bytes at offset 10 of a 4-byte run still grow it to 10.
    if (end > Size()) {
        const HRESULT hr = Resize(end);
        if (FAILED(hr))
            return hr;
    }
    // Data() is fetched after the resize, which may have moved the bytes.
    if (len > 0)
        std::memcpy(Data() + offset, data, len);
    return S_OK;
}

HRESULT MemoryBytes::Resize(std::uint64_t size)
{
    if (size > MaxSize())
        return E_OUTOFMEMORY;
    try {
        ResizeTo(size);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

std::uint64_t VectorBytes::MaxSize() const
{
    return std::numeric_limits<std::size_t>::max() / 2;
}

void VectorBytes::ResizeTo(std::uint64_t size)
{
    bytes_.resize(static_cast<std::size_t>(size));
}

const std::byte* ByteArrayBytes::Data() const
{
    return reinterpret_cast<const std::byte*>(bytes_->constData());
}

std::byte* ByteArrayBytes::Data()
{
    return reinterpret_cast<std::byte*>(bytes_->data());
}

std::uint64_t ByteArrayBytes::MaxSize() const
{
    return static_cast<std::uint64_t>(INT_MAX);
}

void ByteArrayBytes::ResizeTo(std::uint64_t size)
{
    const int old = bytes_->size();
    bytes_->resize(static_cast<int>(size));
    // Unlike a vector, QByteArray leaves the bytes it grows by uninitialised.
    if (bytes_->size() > old)
        std::memset(bytes_->data() + old, 0, static_cast<std::size_t>(bytes_->size() - old));
}

} // namespace storage
