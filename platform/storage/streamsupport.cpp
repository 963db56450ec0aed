/*
 * Turns a seek's origin and signed offset into an absolute stream position by unsigned 64-bit
 * arithmetic.
 */
#include "storage/streamsupport.h"

namespace storage {

HRESULT SeekTarget(std::uint64_t position, std::uint64_t size, LARGE_INTEGER move, DWORD origin,
                   std::uint64_t* target)
{
    std::uint64_t base;
    switch (origin) {
    case STREAM_SEEK_SET:
        base = 0;
        break;
    case STREAM_SEEK_CUR:
        base = position;
        break;
    case STREAM_SEEK_END:
        base = size;
        break;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    if (move.QuadPart < 0) {
        // Negating after the cast gives the distance even for the smallest 64-bit value, which has
        // no positive counterpart: -3 becomes 3.
        const std::uint64_t back = 0 - static_cast<std::uint64_t>(move.QuadPart);
        if (back > base)
            return STG_E_INVALIDFUNCTION;
        *target = base - back;
    } else {
        *target = base + static_cast<std::uint64_t>(move.QuadPart);
    }
    return S_OK;
}

} // namespace storage
