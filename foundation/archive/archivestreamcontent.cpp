#include "foundation/archive/archivestreamcontent.h"

#include "storage/interfaces.h"

#include <algorithm>
#include <limits>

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
    // Room from the start, so that an empty stream gives an archive that reads nothing
    // rather than one without memory.
    bytes.reserve(1);
    // The size the stream tells is read in one call; reading on to a short read takes what
    // a stream holds beyond a size it told wrong.
    std::uint64_t want = BytesLeft(stream);
    for (;;) {
        if (bytes.size() == kMostBytes)
            throw Archive::Exception(E_OUTOFMEMORY, __FILE__, __LINE__);
        const auto part = static_cast<ULONG>(std::min(want, kMostBytes - bytes.size()));
        const std::size_t at = bytes.size();
        bytes.resize(at + part);
        ULONG read = 0;
        Check(stream->Read(bytes.data() + at, part, &read), __LINE__);
        bytes.resize(at + read);
        if (read < part)
            return;
        want = kChunk;
    }
}

} // namespace archive_detail

ArchiveStreamContent::ArchiveStreamContent(IStream* stream)
    : StreamBytes(stream)
    , ArchiveMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()))
{
}
