#include "foundation/archive/archivestreamcontent.h"

#include "storage/interfaces.h"
#include "win/win32error.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace archive_detail {
namespace {

// What is read when the stream cannot tell its size, and after the size it told.
constexpr std::uint64_t kChunk = 64 * 1024;
// An archive addresses its bytes with 32 bits.
constexpr std::uint64_t kMostBytes = std::numeric_limits<std::uint32_t>::max();

void Check(HRESULT hr, int line)
{
    if (FAILED(hr))
        throw Archive::Exception(hr, __FILE__, line);
}

// The bytes left from the stream's position to its end, when it says.
std::uint64_t BytesLeft(IStream* stream)
{
    STATSTG stat;
    ULARGE_INTEGER position;
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))
        || FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &position))
        || stat.cbSize.QuadPart <= position.QuadPart)
        return kChunk;
    return stat.cbSize.QuadPart - position.QuadPart;
}

} // namespace

StreamBytes::StreamBytes(IStream* stream)
{
    if (!stream)
        throw Archive::Exception(E_POINTER, __FILE__, __LINE__);
    // The size the stream tells is read in one call; a byte read past it shows whether the
    // stream holds more than it told, which is then read on to the end.
    std::uint64_t want = BytesLeft(stream);
    for (;;) {
        const auto part = static_cast<ULONG>(std::min<std::uint64_t>(want, kMostBytes - size));
        Reserve(size + part);
        ULONG read = 0;
        Check(stream->Read(bytes.get() + size, part, &read), __LINE__);
        size += read;
        if (read < part)
            return;
        std::uint8_t next = 0;
        Check(stream->Read(&next, 1, &read), __LINE__);
        if (read == 0)
            return;
        if (size == kMostBytes)
            throw Archive::Exception(E_OUTOFMEMORY, __FILE__, __LINE__);
        Reserve(size + 1);
        bytes[size++] = next;
        want = kChunk;
    }
}

void StreamBytes::Reserve(std::size_t wanted)
{
    if (wanted <= capacity && bytes)
        return;
    // Never without memory, so that an empty stream gives an archive that reads nothing
    // rather than one without memory; grown by doubling when a stream runs past its size.
    const std::size_t grownCapacity = std::max<std::size_t>({wanted, 2 * capacity, 1});
    auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(grownCapacity);
    std::copy(bytes.get(), bytes.get() + size, grown.get());
    bytes = std::move(grown);
    capacity = grownCapacity;
}

} // namespace archive_detail

ArchiveStreamContent::ArchiveStreamContent(IStream* stream)
    : StreamBytes(stream)
{
    SetReadArea(bytes.get(), bytes.get() + size);
}

std::uint32_t ArchiveStreamContent::Read(void* destination, std::uint32_t count)
{
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(count, ReadAreaEnd() - ReadAreaNext()));
    if (n > 0)
        std::memcpy(destination, ReadAreaNext(), n);
    SetReadArea(ReadAreaNext() + n, ReadAreaEnd());
    return n;
}

std::uint32_t ArchiveStreamContent::Write(const void*, std::uint32_t count)
{
    if (count == 0)
        return 0;
    throw Exception(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER), __FILE__, __LINE__);
}

std::uint32_t ArchiveStreamContent::Seek(std::int32_t offset, int origin)
{
    const auto position = static_cast<std::uint32_t>(ReadAreaNext() - bytes.get()) + m_pastEnd;
    const auto step = static_cast<std::uint32_t>(offset);
    std::uint32_t target = 0;
    switch (origin) {
    case Begin:
        target = step;
        break;
    case Current:
        target = position + step;
        break;
    case End:
        target = static_cast<std::uint32_t>(size) + step;
        break;
    default:
        throw std::invalid_argument("Archive Origin");
    }
    const std::uint32_t inside = std::min(target, static_cast<std::uint32_t>(size));
    SetReadArea(bytes.get() + inside, bytes.get() + size);
    m_pastEnd = target - inside;
    return target;
}

std::uint32_t ArchiveStreamContent::SetSize(std::uint32_t)
{
    throw Exception(E_UNEXPECTED, __FILE__, __LINE__);
}
