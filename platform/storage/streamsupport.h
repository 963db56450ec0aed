#pragma once

#include "storage/interfaces.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// What every stream of this layer does alike: seek arithmetic and copying to another stream.
namespace storage {

// The position a seek leads to, or STG_E_INVALIDFUNCTION for an unknown origin or a
// position before the start. Positions past the end are allowed; writing there fills the gap
// with zeros.
HRESULT SeekTarget(std::uint64_t position, std::uint64_t size, LARGE_INTEGER move, DWORD origin,
                   std::uint64_t* target);

// IStream::CopyTo for any source: takes up to count bytes from read (which fills a buffer
// and returns how many it gave, 0 at the end) and writes them to destination in chunks.
template <class ReadFn>
HRESULT CopyStreamBytes(ReadFn&& read, IStream* destination, std::uint64_t count, ULARGE_INTEGER* pcbRead,
                        ULARGE_INTEGER* pcbWritten)
{
    constexpr std::uint64_t kChunk = 1 << 20;
    std::vector<std::byte> buffer(static_cast<std::size_t>(std::min(count, kChunk)));
    std::uint64_t totalRead = 0;
    std::uint64_t totalWritten = 0;
    HRESULT hr = S_OK;
    while (totalRead < count) {
        const std::size_t want = static_cast<std::size_t>(std::min(count - totalRead, kChunk));
        const std::size_t got = read(buffer.data(), want);
        if (got == 0)
            break;
        totalRead += got;
        ULONG written = 0;
        hr = destination->Write(buffer.data(), static_cast<ULONG>(got), &written);
        totalWritten += written;
        if (FAILED(hr))
            break;
    }
    if (pcbRead)
        pcbRead->QuadPart = totalRead;
    if (pcbWritten)
        pcbWritten->QuadPart = totalWritten;
    return hr;
}

} // namespace storage
